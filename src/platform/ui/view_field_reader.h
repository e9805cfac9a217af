#pragma once
// Reads the fields of one node of a view layout, leniently: a missing field gives nothing, so
// the widget keeps its default, and a malformed one is logged with the view and the node it
// belongs to and gives nothing as well, so a typo in a layout costs one setting, not the view.
//
// Besides JSON's own types it reads vectors (a number or [x, y(, z)]), colours ("#rrggbb",
// "#rrggbbaa" or [r, g, b(, a)]) and enumerations by name from a table of names and values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/mathf.h"
#include "platform/ui/view_loader.h"

namespace fw::ui {

// A JSON number as T when T can hold it: finite, and within T's range (a fraction read as a
// whole number is cut, as JSON readers do). Anything else is nothing, never an overflowing cast.
template <typename T>
std::optional<T> NumberAs(const nlohmann::json& v) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    using Limits = std::numeric_limits<T>;
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (static_cast<long double>(u) > static_cast<long double>(Limits::max()))
            return std::nullopt;
        return static_cast<T>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (static_cast<long double>(i) > static_cast<long double>(Limits::max()) ||
            static_cast<long double>(i) < static_cast<long double>(Limits::lowest()))
            return std::nullopt;
        return static_cast<T>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || d > static_cast<double>(Limits::max()) ||
            d < static_cast<double>(Limits::lowest()))
            return std::nullopt;
        return static_cast<T>(d);
    }
    return std::nullopt;
}

// One entry of a table an enumeration is read from.
template <typename E>
struct NamedValue {
    const char* name;
    E value;
};

class ViewFieldReader {
public:
    // owner names the node (or part of it) in log lines.
    ViewFieldReader(const nlohmann::json& node, const ViewBuildContext& context,
                    std::string_view owner)
        : node_(node), ctx_(context), owner_(owner) {}

    bool Has(const char* key) const { return node_.contains(key); }
    const nlohmann::json& Node() const { return node_; }
    const ViewBuildContext& Context() const { return ctx_; }

    template <typename T>
    std::optional<T> Get(const char* key) const {
        auto it = node_.find(key);
        if (it == node_.end() || it->is_null()) return std::nullopt;
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            if (auto n = NumberAs<T>(*it)) return n;
            Bad(key, *it);
            return std::nullopt;
        }
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
            Bad(key, *it);
            return std::nullopt;
        }
    }
    template <typename T>
    T Value(const char* key, T fallback) const {
        return Get<T>(key).value_or(fallback);
    }

    template <typename E, std::size_t N>
    std::optional<E> Enum(const char* key, const NamedValue<E> (&names)[N]) const {
        auto s = Get<std::string>(key);
        if (!s) return std::nullopt;
        for (const auto& n : names)
            if (*s == n.name) return n.value;
        Bad(key, node_.at(key));
        return std::nullopt;
    }

    // A number n reads as (n, n, 1) (a uniform scale); a pair as (x, y, 0).
    std::optional<engine::Vector3> Vector(const char* key) const;
    std::optional<engine::Color> ColorValue(const char* key) const;

    // Logs a malformed value of a field.
    void Bad(const char* key, const nlohmann::json& value) const;

private:
    const nlohmann::json& node_;
    const ViewBuildContext& ctx_;
    std::string owner_;
};

}  // namespace fw::ui
