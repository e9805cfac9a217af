// The number texts of the plates and the money counter.
#include "contracts/game/number_patterns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace fw {
namespace {

TEST(NumberPatternsTest, PlatesWriteAtLeastTwoDigitsInGroupsOfThree) {
    // Padding counts digits and not the sign, so -7 becomes "-07". Grouping starts at the fourth
    // digit.
    const std::pair<std::int64_t, const char*> cases[] = {{0, "00"},
                                                          {5, "05"},
                                                          {7, "07"},
                                                          {12, "12"},
                                                          {999, "999"},
                                                          {1234, "1,234"},
                                                          {1000000, "1,000,000"},
                                                          {-7, "-07"}};
    for (auto [value, text] : cases) EXPECT_EQ(NumberPatterns::ZeroCommaZero(value), text) << value;
}

TEST(NumberPatternsTest, MinifyLongShortensAtEveryBoundary) {
    const NumberCulture invariant = NumberCulture::Invariant();
    // Numbers below 10000 stay whole, those below 10000000 are counted in K and the rest in M. One
    // decimal at most is kept below 100 units, rounded: 12350 gives 12.4 and 99999 gives 100. From
    // 100 units up the fraction is cut instead, so 9999999 stays "9,999 K" and does not become
    // 10,000.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},
        {9999, "9,999"},
        {10000, "10 K"},
        {12345, "12.3 K"},
        {12350, "12.4 K"},
        {99999, "100 K"},  // 99.999 with at most one decimal
        {100000, "100 K"},
        {9999999, "9,999 K"},
        {10000000, "10 M"},
        {12345678, "12.3 M"},
        {99999999, "100 M"},
        {100000000, "100 M"},
        {123456789, "123 M"},
        {2147483647, "2,147 M"},
        {-5, "-5"},
    };
    for (auto [value, text] : cases) EXPECT_EQ(NumberPatterns::MinifyLong(value, invariant), text);
}

TEST(NumberPatternsTest, TheMoneyCounterFollowsTheInterfaceLanguage) {
    // `grouped` is the expected text for 9999, the largest number not shortened, and `decimal` the
    // one for 12345, so each language shows both of its separators.
    struct Case {
        LanguageId language;
        const char* grouped;
        const char* decimal;
    };
    const Case cases[] = {
        {LanguageId::English, "9,999", "12.3 K"},
        {LanguageId::ChineseSimp, "9,999", "12.3 K"},
        {LanguageId::German, "9.999", "12,3 K"},
        {LanguageId::Portuguese, "9.999", "12,3 K"},
        {LanguageId::Russian,
         "9\xC2\xA0"
         "999",
         "12,3 K"},
        {LanguageId::French,
         "9\xC2\xA0"
         "999",
         "12,3 K"},
    };
    for (const Case& c : cases) {
        const NumberCulture culture = NumberCulture::For(c.language);
        EXPECT_EQ(NumberPatterns::MinifyLong(9999, culture), c.grouped);
        EXPECT_EQ(NumberPatterns::MinifyLong(12345, culture), c.decimal);
    }
    // ZeroCommaZero takes no culture, so the comma stays whatever language the counter uses.
    EXPECT_EQ(NumberPatterns::ZeroCommaZero(1234), "1,234") << "the plates in every language";
}

}  // namespace
}  // namespace fw
