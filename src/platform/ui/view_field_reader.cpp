/*
 * Reads vectors and colours from a layout node's JSON. A missing key silently gives no value,
 * while a value of the wrong form is first reported through Bad, so callers can keep a default in
 * both cases.
 */
#include "platform/ui/view_field_reader.h"

#include <fmt/format.h>

namespace fw::ui {

using nlohmann::json;

std::optional<engine::Vector3> ViewFieldReader::Vector(const char* key) const {
    auto it = node_.find(key);
    if (it == node_.end()) return std::nullopt;
    // One number means a uniform x and y with z 1, whereas a pair gets z 0: 2 gives (2, 2, 1) and
    // [2, 3] gives (2, 3, 0).
    if (auto v = NumberAs<float>(*it)) return engine::Vector3{*v, *v, 1.0f};
    if (it->is_array() && it->size() >= 2 && it->size() <= 3) {
        const auto x = NumberAs<float>((*it)[0]);
        const auto y = NumberAs<float>((*it)[1]);
        const auto z = it->size() == 3 ? NumberAs<float>((*it)[2]) : std::optional<float>(0.0f);
        if (x && y && z) return engine::Vector3{*x, *y, *z};
    }
    Bad(key, *it);
    return std::nullopt;
}

std::optional<engine::Color> ViewFieldReader::ColorValue(const char* key) const {
    auto it = node_.find(key);
    if (it == node_.end()) return std::nullopt;
    if (it->is_string()) {
        std::string s = it->get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        auto hex = [&](std::size_t i) -> int {
            try {
                return std::stoi(s.substr(i, 2), nullptr, 16);
            } catch (...) {
                return -1;
            }
        };
        // The digits are checked before hex runs, so its -1 cannot reach a channel. "#FF8000"
        // gives 1, about 0.502 and 0, with alpha left at 1.
        if ((s.size() == 6 || s.size() == 8) &&
            s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos) {
            float c[4] = {1, 1, 1, 1};
            for (std::size_t k = 0; k < s.size() / 2; ++k)
                c[k] = static_cast<float>(hex(2 * k)) / 255.0f;
            return engine::Color{c[0], c[1], c[2], c[3]};
        }
    } else if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        // Array channels are taken as written, not divided by 255; three of them leave alpha at 1.
        float c[4] = {1, 1, 1, 1};
        bool ok = true;
        for (std::size_t k = 0; k < it->size(); ++k) {
            const auto v = NumberAs<float>((*it)[k]);
            ok &= v.has_value();
            if (v) c[k] = *v;
        }
        if (ok) return engine::Color{c[0], c[1], c[2], c[3]};
    }
    Bad(key, *it);
    return std::nullopt;
}

void ViewFieldReader::Bad(const char* key, const json& value) const {
    ctx_.Error(fmt::format("{}: bad \"{}\": {}", owner_, key, value.dump()));
}

}  // namespace fw::ui
