// The names of the language and text enumerations: they are stored values and table keys, so a
// misspelt name silently breaks stored settings or lookups.
#include "contracts/game/language_id.h"
#include "contracts/game/text_id.h"

#include <gtest/gtest.h>

#include <string>

namespace fw {
namespace {

// The table row's number is cast to LanguageId, and the position in AllLanguageIds(), both name
// functions, the column name and the reverse lookup are all checked against that same row.
// Renumbering or renaming a member therefore fails here.
TEST(LanguageIdTest, NamesValuesAndColumnsMatchTheTable) {
    struct Case {
        int value;
        const char* name;
        const char* column;
    };
    const Case cases[] = {
        {0, "English", "english"},
        {1, "Russian", "russian"},
        {2, "Spanish", "spanish"},
        {3, "German", "german"},
        {4, "French", "french"},
        {5, "Italian", "italian"},
        {6, "Portuguese", "portuguese"},
        {7, "ChineseSimp", "chinesesimp"},
        {8, "Japanese", "japanese"},
        {9, "Korean", "korean"},
        {10, "Thai", "thai"},
        {11, "Arabic", "arabic"},
    };
    // Stops the test before the loop uses the values as indexes into AllLanguageIds(). Adding a
    // language without adding a row here fails on this line.
    ASSERT_EQ(std::size(cases), AllLanguageIds().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto id = static_cast<LanguageId>(c.value);
        // The list must be ordered by numeric value without gaps, so that entry 7 is the language
        // with value 7, ChineseSimp.
        EXPECT_EQ(static_cast<int>(AllLanguageIds()[static_cast<std::size_t>(c.value)]), c.value);
        EXPECT_EQ(LanguageIdName(id), c.name);
        EXPECT_EQ(EnumName(id), c.name);
        EXPECT_EQ(LanguageColumnName(id), c.column);
        // Must be an ASSERT, because the next line dereferences the optional, which is undefined
        // when it is empty.
        ASSERT_TRUE(LanguageIdFromName(c.name).has_value());
        EXPECT_EQ(*LanguageIdFromName(c.name), id);
    }
}

TEST(LanguageIdTest, NameLookupIsExactAndOutOfRangeValuesHaveNoName) {
    // The bootstrap compares the platform's language name case-sensitively.
    for (const char* name :
         {"english", "ENGLISH", "English ", "Chinese (Simplified)", "Chinese", "Dutch", ""})
        EXPECT_FALSE(LanguageIdFromName(name).has_value()) << name;
    // The valid values run from 0 to 11, so -1 and 12 are the nearest ones outside on either side.
    for (int value : {-1, 12, 99}) {
        const auto id = static_cast<LanguageId>(value);
        EXPECT_EQ(LanguageIdName(id), "");
        EXPECT_EQ(LanguageColumnName(id), "");
        // EnumName differs from the two functions above: for 12 they return an empty string, while
        // it returns "12".
        EXPECT_EQ(EnumName(id), std::to_string(value));
    }
}

// The position in this array is the expected numeric value, from "Title" at 0 to "BonusTrackSkip"
// at 25. A new member needs its name at the matching position.
TEST(TextIdTest, MemberNamesAreTheTableKeys) {
    const char* names[] = {"Title",
                           "Track",
                           "Tutorial",
                           "Fail",
                           "Lose",
                           "Restart",
                           "Finish",
                           "Place",
                           "Knocks",
                           "ClaimRV",
                           "NoThanks",
                           "Reward",
                           "TryNow",
                           "SpecialOffer",
                           "BonusTrackHeader",
                           "BonusTrackNumber",
                           "AbilityMaxSpeed",
                           "AbilityCoinsBonus",
                           "AbilitySteering",
                           "ReviveRV",
                           "NewBicycleRV",
                           "Distance",
                           "BonusTrackExit",
                           "BonusTrackAvailable",
                           "BonusTrackUnlock",
                           "BonusTrackSkip"};
    ASSERT_EQ(std::size(names), AllTextIds().size());
    for (int value = 0; value < static_cast<int>(std::size(names)); ++value) {
        const auto id = static_cast<TextId>(value);
        EXPECT_EQ(static_cast<int>(AllTextIds()[static_cast<std::size_t>(value)]), value);
        EXPECT_EQ(TextIdName(id), names[value]) << value;
        EXPECT_EQ(EnumName(id), names[value]) << value;
    }
    // A value without a member is named by its number, like the enumeration's text form.
    EXPECT_EQ(TextIdName(static_cast<TextId>(26)), "");
    // 26 is the first value past the last member. TextIdName returns nothing for it, and EnumName
    // falls back to the digits, sign included for negative values.
    EXPECT_EQ(EnumName(static_cast<TextId>(26)), "26");
    EXPECT_EQ(EnumName(static_cast<TextId>(-3)), "-3");
}

}  // namespace
}  // namespace fw
