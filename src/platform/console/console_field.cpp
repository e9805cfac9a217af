/*
 * Converts between the text of the console and the variables of a command. A factory ties a field
 * to one variable by pointer, and the kind chosen there decides how Parse reads text into it and
 * how Format writes it out. Int and Choice both hold an int pointer, so kind_ and not the variant
 * tells them apart. Nothing is cached: a change made by the command itself shows in the next
 * Format.
 */
#include "platform/console/console_field.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace fw::console {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can give for bytes beyond ASCII.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The whole text has to be the number: "12" gives 12, while "12x", " 12", "+12", empty text and a
// value too large for int give nothing.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

// As strict as ParseInt about leftover characters, but takes fractions and exponents, so "1e3"
// gives 1000. from_chars also reads "inf" and "nan", hence the extra test for a finite value.
std::optional<float> ParseFloat(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A value that is no finite number would reach game code that divides or compares by it.
    if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

// Keeps only the address, here and in the other factories, so the variable must outlive the field
// and must not move.
ConsoleField ConsoleField::Bool(std::string name, bool& value) {
    ConsoleField f(std::move(name), Kind::Bool);
    f.target_ = &value;
    return f;
}

ConsoleField ConsoleField::Int(std::string name, int& value) {
    ConsoleField f(std::move(name), Kind::Int);
    f.target_ = &value;
    return f;
}

ConsoleField ConsoleField::Float(std::string name, float& value) {
    ConsoleField f(std::move(name), Kind::Float);
    f.target_ = &value;
    return f;
}

ConsoleField ConsoleField::Text(std::string name, std::string& value) {
    ConsoleField f(std::move(name), Kind::Text);
    f.target_ = &value;
    return f;
}

ConsoleField ConsoleField::Choice(std::string name, int& value, std::vector<std::string> names) {
    ConsoleField f(std::move(name), Kind::Choice);
    f.target_ = &value;
    f.choices_ = std::move(names);
    return f;
}

int* ConsoleField::IntValue() const {
    return kind_ == Kind::Int || kind_ == Kind::Choice ? std::get<int*>(target_) : nullptr;
}

bool ConsoleField::Parse(std::string_view text) {
    switch (kind_) {
        case Kind::Bool: {
            const std::string t = Lower(text);
            if (t == "1" || t == "true" || t == "on" || t == "yes") {
                *std::get<bool*>(target_) = true;
                return true;
            }
            if (t == "0" || t == "false" || t == "off" || t == "no") {
                *std::get<bool*>(target_) = false;
                return true;
            }
            return false;
        }
        case Kind::Int:
            if (auto v = ParseInt(text)) {
                *std::get<int*>(target_) = *v;
                return true;
            }
            return false;
        case Kind::Float:
            if (auto v = ParseFloat(text)) {
                *std::get<float*>(target_) = *v;
                return true;
            }
            return false;
        case Kind::Text:
            *std::get<std::string*>(target_) = std::string(text);
            return true;
        case Kind::Choice: {
            // Names are tried before indexes and without regard to case. With the names "2", "4",
            // "8", the text "2" therefore sets index 0, and "1", which is no name, falls through
            // to index 1.
            for (std::size_t i = 0; i < choices_.size(); ++i)
                if (Lower(choices_[i]) == Lower(text)) {
                    *std::get<int*>(target_) = static_cast<int>(i);
                    return true;
                }
            if (auto v = ParseInt(text); v && *v >= 0 && *v < static_cast<int>(choices_.size())) {
                *std::get<int*>(target_) = *v;
                return true;
            }
            return false;
        }
    }
    return false;
}

std::string ConsoleField::Format() const {
    switch (kind_) {
        case Kind::Bool:
            return *std::get<bool*>(target_) ? "1" : "0";
        case Kind::Int:
            return fmt::format("{}", *std::get<int*>(target_));
        case Kind::Float:
            // For a finite value, fmt writes the shortest digits that read back as the same float,
            // so 0.1f becomes "0.1" and loses nothing on the way back through Parse.
            return fmt::format("{}", *std::get<float*>(target_));
        case Kind::Text:
            return *std::get<std::string*>(target_);
        case Kind::Choice: {
            const int v = *std::get<int*>(target_);
            if (v >= 0 && v < static_cast<int>(choices_.size()))
                return choices_[static_cast<std::size_t>(v)];
            // An index outside the names, such as 7 with three names, shows as its plain number.
            return fmt::format("{}", v);
        }
    }
    return {};
}

}  // namespace fw::console
