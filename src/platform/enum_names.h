#pragma once
// The text form of an enumeration whose members are numbered 0, 1, 2, ... in declaration order:
// one table of member names, read both ways. Games store and look up such names (storage keys,
// text keys, column headers), so the table is data and its spelling matters.
//
//   inline constexpr engine::EnumNames<Colour, 3> kColourNames{{"Red", "Green", "Blue"}};
//   kColourNames.Name(Colour::Green);        // "Green"
//   kColourNames.FromName("Blue");           // Colour::Blue
//   kColourNames.NameOrNumber(Colour(7));    // "7"
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace fw::engine {

template <typename E, std::size_t N>
class EnumNames {
public:
    static constexpr int kCount = static_cast<int>(N);

    constexpr explicit EnumNames(std::array<std::string_view, N> names) : names_(names) {}

    // The member's name; empty for a value outside the enumeration.
    constexpr std::string_view Name(E value) const {
        const int i = static_cast<int>(value);
        return i >= 0 && i < kCount ? names_[static_cast<std::size_t>(i)] : std::string_view{};
    }
    // The member's name, or the value's number for a value outside the enumeration (the way
    // an enumeration's text form names such a value).
    std::string NameOrNumber(E value) const {
        const std::string_view name = Name(value);
        return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
    }
    // The member whose name equals `name` exactly (case-sensitive), if there is one.
    constexpr std::optional<E> FromName(std::string_view name) const {
        for (int i = 0; i < kCount; ++i)
            if (names_[static_cast<std::size_t>(i)] == name) return static_cast<E>(i);
        return std::nullopt;
    }
    // Every member, in value order.
    static constexpr std::array<E, N> All() {
        std::array<E, N> all{};
        for (int i = 0; i < kCount; ++i) all[static_cast<std::size_t>(i)] = static_cast<E>(i);
        return all;
    }

private:
    std::array<std::string_view, N> names_;
};

}  // namespace fw::engine
