/*
 * Builds number texts by hand from decimal digits and the two separators of a NumberCulture. The
 * integer patterns split off the sign and group the magnitude, while the one-decimal forms count
 * in whole tenths, so rounding is finished before any text is written. MinifyLong chooses between
 * the two by the size of the value.
 */
#include "finish/number_patterns.h"

#include <cmath>

namespace fw {

namespace {

constexpr const char* kNoBreakSpace = "\xC2\xA0";

std::string GroupDigits(std::uint64_t magnitude, int minDigits, const std::string& separator) {
    std::string digits = std::to_string(magnitude);
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes in where the digits left are a multiple of three: in 1234 that is at i
        // = 1, giving 1,234. The test on i keeps 123 from starting with one.
        if (i > 0 && (n - i) % 3 == 0) out += separator;
        out += digits[static_cast<std::size_t>(i)];
    }
    return out;
}

// Unsigned subtraction wraps by definition, so -7 becomes 7 and no value overflows.
std::uint64_t Magnitude(std::int64_t value) {
    // The most negative value has no positive counterpart in the signed type.
    return value < 0 ? 0u - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// A whole number of tenths written as "0.#".
std::string Tenths(std::uint64_t tenths, const NumberCulture& culture) {
    std::string out = std::to_string(tenths / 10);
    if (tenths % 10 != 0) out += culture.decimalSeparator + std::to_string(tenths % 10);
    return out;
}

// value / unit in tenths, the half rounded up, as the pattern rounds a decimal value.
std::uint64_t TenthsOf(std::int64_t value, std::int64_t unit) {
    // For 12,350 and unit 1000 a tenth is 100: (12,350 + 50) / 100 = 124, written as 12.4. This
    // rounding fits values from zero up, and MinifyLong passes none below 10,000.
    const std::int64_t tenth = unit / 10;
    return static_cast<std::uint64_t>((value + tenth / 2) / tenth);
}

}  // namespace

NumberCulture NumberCulture::For(LanguageId language) {
    switch (language) {
        case LanguageId::Spanish:
        case LanguageId::German:
        case LanguageId::Italian:
        case LanguageId::Portuguese:
            return {".", ","};
        case LanguageId::Russian:
        case LanguageId::French:
            return {kNoBreakSpace, ","};
        default:
            return Invariant();
    }
}

std::string NumberPatterns::ZeroCommaZero(std::int64_t value) {
    return (value < 0 ? "-" : "") + GroupDigits(Magnitude(value), 2, ",");
}

std::string NumberPatterns::Grouped(std::int64_t value, const NumberCulture& culture) {
    return (value < 0 ? "-" : "") + GroupDigits(Magnitude(value), 1, culture.groupSeparator);
}

std::string NumberPatterns::OneDecimal(double value, const NumberCulture& culture) {
    // Rounds the magnitude and puts the sign back afterwards, but only if something is left: -0.04
    // gives 0 tenths and reads "0", not "-0".
    const long long tenths = std::llround(std::fabs(value) * 10.0);
    return ((value < 0.0 && tenths != 0) ? "-" : "") +
           Tenths(static_cast<std::uint64_t>(tenths), culture);
}

std::string NumberPatterns::MinifyLong(std::int64_t v, const NumberCulture& culture) {
    // Negative values end here too and are written in full, however large.
    if (v < 10'000) return Grouped(v, culture);
    // The decimal value of v / 1000 is rounded, not its nearest double: 12,350 gives 12.4 K.
    if (v < 100'000) return Tenths(TenthsOf(v, 1000), culture) + " K";
    // Here the rest is cut off, not rounded: 9,999,999 gives 9,999 K, while 99,999 in the branch
    // above rounds up to 100 K.
    if (v < 10'000'000) return Grouped(v / 1000, culture) + " K";
    if (v < 100'000'000) return Tenths(TenthsOf(v, 1'000'000), culture) + " M";
    return Grouped(v / 1'000'000, culture) + " M";
}

}  // namespace fw
