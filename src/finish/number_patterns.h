#pragma once
// The number texts of the finish and the money counters. The plates write their amounts the same
// on every phone ("0,0": at least two digits, groups of three split by commas); the money
// counters follow the interface language, each language grouping digits and marking decimals the
// way its readers write numbers (a comma group and a point decimal for English and the Asian
// languages, a point group and a comma decimal for Spanish, German, Italian and Portuguese, a
// no-break space group and a comma decimal for Russian and French).
#include "contracts/game/language_id.h"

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

}  // namespace fw
