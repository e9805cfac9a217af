#pragma once
// The number texts of the finish, the money counters and the screens. The plates and the HUD write
// their amounts the same on every phone ("0,0": at least two digits, groups of three split by
// commas); the money counters follow the interface language, each language grouping digits and
// marking decimals the way its readers write numbers (a comma group and a point decimal for English
// and the Asian languages, a point group and a comma decimal for Spanish, German, Italian and
// Portuguese, a no-break space group and a comma decimal for Russian and French).
#include "contracts/game/language_id.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace fw {

struct NumberCulture {
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";

    static NumberCulture Invariant() { return {}; }
    static NumberCulture For(LanguageId language);
};

class NumberPatterns {
public:
    // "0,0": 5 gives "05", 1234 gives "1,234", -7 gives "-07".
    static std::string ZeroCommaZero(std::int64_t value);
    // "#,0": 0 gives "0", 9999 gives "9,999" (in the culture's grouping).
    static std::string Grouped(std::int64_t value, const NumberCulture& culture);
    // "0.#": one decimal at most, rounded half away from zero; 12.345 gives "12.3", 10 gives "10",
    // 99.999 gives "100".
    static std::string OneDecimal(double value, const NumberCulture& culture);
    // The shortened money text: grouped below 10,000, then thousands ("12.3 K", "9,999 K") and
    // millions ("12.3 M", "123 M").
    static std::string MinifyLong(std::int64_t value, const NumberCulture& culture);
};

namespace number_patterns_detail {

inline constexpr const char* kNoBreakSpace = "\xC2\xA0";

inline std::string GroupDigits(std::uint64_t magnitude, int minDigits,
                               const std::string& separator) {
    std::string digits = std::to_string(magnitude);
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[static_cast<std::size_t>(i)];
    }
    return out;
}

inline std::uint64_t Magnitude(std::int64_t value) {
    // The most negative value has no positive counterpart in the signed type.
    return value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// A whole number of tenths written as "0.#".
inline std::string Tenths(std::uint64_t tenths, const NumberCulture& culture) {
    std::string out = std::to_string(tenths / 10);
    if (tenths % 10 != 0) out += culture.decimalSeparator + std::to_string(tenths % 10);
    return out;
}

// value / unit in tenths, the half rounded up, as the pattern rounds a decimal value.
inline std::uint64_t TenthsOf(std::int64_t value, std::int64_t unit) {
    const std::int64_t tenth = unit / 10;
    return static_cast<std::uint64_t>((value + tenth / 2) / tenth);
}

}  // namespace number_patterns_detail

inline NumberCulture NumberCulture::For(LanguageId language) {
    switch (language) {
        case LanguageId::Spanish:
        case LanguageId::German:
        case LanguageId::Italian:
        case LanguageId::Portuguese:
            return {".", ","};
        case LanguageId::Russian:
        case LanguageId::French:
            return {number_patterns_detail::kNoBreakSpace, ","};
        default:
            return Invariant();
    }
}

inline std::string NumberPatterns::ZeroCommaZero(std::int64_t value) {
    return (value < 0 ? "-" : "") +
           number_patterns_detail::GroupDigits(number_patterns_detail::Magnitude(value), 2, ",");
}

inline std::string NumberPatterns::Grouped(std::int64_t value, const NumberCulture& culture) {
    return (value < 0 ? "-" : "") +
           number_patterns_detail::GroupDigits(number_patterns_detail::Magnitude(value), 1,
                                               culture.groupSeparator);
}

inline std::string NumberPatterns::OneDecimal(double value, const NumberCulture& culture) {
    const long long tenths = std::llround(std::fabs(value) * 10.0);
    return ((value < 0.0 && tenths != 0) ? "-" : "") +
           number_patterns_detail::Tenths(static_cast<std::uint64_t>(tenths), culture);
}

inline std::string NumberPatterns::MinifyLong(std::int64_t v, const NumberCulture& culture) {
    if (v < 10'000) return Grouped(v, culture);
    // The decimal value of v / 1000 is rounded, not its nearest double: 12,350 gives 12.4 K.
    if (v < 100'000)
        return number_patterns_detail::Tenths(number_patterns_detail::TenthsOf(v, 1000), culture) +
               " K";
    if (v < 10'000'000) return Grouped(v / 1000, culture) + " K";
    if (v < 100'000'000)
        return number_patterns_detail::Tenths(number_patterns_detail::TenthsOf(v, 1'000'000),
                                              culture) +
               " M";
    return Grouped(v / 1'000'000, culture) + " M";
}

}  // namespace fw
