// The stored upgrade records and the table look-ups: records from outside read as sane records
// with a log line and never touch a neighbour, and a table is read past both of its ends.
#include "contracts/progression/improvement_config.h"
#include "platform/prefs.h"
#include "progression/improvements/cycle_db.h"
#include "testkit/engine_fixture.h"

#include <string>

namespace fw {
namespace {

using testing::LogCapture;

// Checks two readers directly: CycleDB, which turns stored JSON text into level records, and
// ImprovementConfig, which looks up a price and value by level. The record tests either pass text
// straight to FromJson or write prefs entries, call Preload and then ask for each bicycle with
// LoadCycle. What CycleDB has read stays in a static cache, so the entries must be written before
// Preload and the cache is emptied after each test.
class CycleRecordsTest : public testing::EngineTest {
protected:
    void TearDown() override {
        CycleDB::ClearCache();
        EngineTest::TearDown();
    }
};

TEST_F(CycleRecordsTest, OddStoredRecordsReadAsSaneRecordsWithALogLine) {
    struct Case {
        const char* what;
        std::string text;
        int maxSpeed, finishBonus, handling;
        const char* logged;
    };
    // Each row gives the stored text, the three levels expected and a part of the log line. A bad
    // member costs just itself: in "negative" -4 reads as 0 while the 1 and 2 beside it stay. In
    // "huge" both numbers are beyond a 32-bit int and come out as kMaxLevel. "overlong" would
    // parse as an empty object, but the log complains of its length, as it does for the 200000
    // nested brackets.
    const Case cases[] = {
        {"malformed", R"({"id":1,"maxSpeed":)", 0, 0, 0, "not a JSON object"},
        {"not an object", "[1,2,3]", 0, 0, 0, "not a JSON object"},
        {"wrong types", R"({"id":1,"maxSpeed":"9","finishBonus":2.5,"handling":true,"isLocked":1})",
         0, 0, 0, "not a whole number"},
        {"negative", R"({"id":1,"maxSpeed":-4,"finishBonus":1,"handling":2,"isLocked":false})", 0,
         1, 2, "reading 0"},
        {"huge",
         R"({"id":1,"maxSpeed":99999999999999999999,"finishBonus":3000000000,"handling":1})",
         CycleDB::kMaxLevel, CycleDB::kMaxLevel, 1, "reading 1000000"},
        {"extra members",
         R"({"id":1,"maxSpeed":3,"finishBonus":0,"handling":0,"isLocked":false,"x":{}})", 3, 0, 0,
         "unknown member 'x'"},
        {"missing members", R"({"id":1})", 0, 0, 0, "has no 'maxSpeed'"},
        {"overlong", std::string(5000, ' ') + "{}", 0, 0, 0, "characters long"},
        {"deeply nested", std::string(100000, '[') + std::string(100000, ']'), 0, 0, 0,
         "characters long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // The id comes from the bicycle asked for, so even text that can't be parsed gives a
        // record for MTB.
        const CycleModel m = CycleDB::FromJson(CycleId::MTB, c.text);
        EXPECT_EQ(m.id, CycleId::MTB);
        EXPECT_EQ(m.maxSpeed, c.maxSpeed);
        EXPECT_EQ(m.finishBonus, c.finishBonus);
        EXPECT_EQ(m.handling, c.handling);
        EXPECT_TRUE(log.Contains(c.logged))
            << "log: " << (log.lines().empty() ? "" : log.lines()[0]);
    }
}

TEST_F(CycleRecordsTest, ARecordNamingAnotherBicycleIsReadAndSavedAsItsOwnKeys) {
    auto& prefs = app->prefs();
    const std::string moto =
        R"({"id":6,"maxSpeed":7,"finishBonus":0,"handling":0,"isLocked":false})";
    // Id 6 is Moto's, and the MTB entry claims it too. Saving under the id in the text would
    // replace Moto's level 7 with MTB's 3.
    prefs.SetString("Moto", moto);
    prefs.SetString("MTB",
                    R"({"id":6,"maxSpeed":2,"finishBonus":0,"handling":0,"isLocked":false})");
    LogCapture log;
    CycleDB::Preload();
    CycleModel mtb = CycleDB::LoadCycle(CycleId::MTB);
    EXPECT_EQ(mtb.id, CycleId::MTB);
    EXPECT_EQ(mtb.maxSpeed, 2);
    EXPECT_TRUE(log.Contains("names id 6 instead of 1"));
    // Level 2 becomes 3, and the save writes it under "MTB" with the id put right to 1.
    ++mtb.maxSpeed;
    CycleDB::SaveCycle(mtb);
    EXPECT_EQ(prefs.GetString("MTB"),
              R"({"id":1,"maxSpeed":3,"finishBonus":0,"handling":0,"isLocked":false})");
    EXPECT_EQ(prefs.GetString("Moto"), moto) << "the neighbour is untouched";
    EXPECT_EQ(CycleDB::LoadCycle(CycleId::Moto).maxSpeed, 7);
}

TEST_F(CycleRecordsTest, AMissingOrEmptyOrMistypedEntryIsANewBicycle) {
    auto& prefs = app->prefs();
    prefs.SetString("MTB", "");
    // An integer sits where a text record is expected. Default has no entry at all, so the loop
    // covers the missing, the empty and the mistyped case.
    prefs.SetInt("Moto", 5);
    CycleDB::Preload();
    for (CycleId id : {CycleId::Default, CycleId::MTB, CycleId::Moto}) {
        const CycleModel m = CycleDB::LoadCycle(id);
        EXPECT_EQ(m.id, id);
        EXPECT_EQ(m.maxSpeed + m.finishBonus + m.handling, 0);
    }
}

TEST_F(CycleRecordsTest, TableLookUpsPastBothEnds) {
    ImprovementConfig c;
    c.maxSpeed = {{0, 0.0f}, {50, 0.005f}, {80, 0.01f}};
    struct Case {
        int index;
        bool tryFound;
        int price;
        float value;
    };
    // A negative index finds nothing and leaves the pair at zero. Past the end the last entry
    // answers: indexes 3 and 1 << 30 both give the 80 of index 2.
    for (const Case k :
         {Case{-3, false, 0, 0.0f}, Case{0, true, 0, 0.0f}, Case{1, true, 50, 0.005f},
          Case{2, true, 80, 0.01f}, Case{3, true, 80, 0.01f}, Case{1 << 30, true, 80, 0.01f}}) {
        SCOPED_TRACE(k.index);
        DataPair got;
        EXPECT_EQ(c.TryGetMaxSpeed(k.index, got), k.tryFound);
        EXPECT_EQ(got.price, k.price);
        EXPECT_FLOAT_EQ(got.value, k.value);
        EXPECT_EQ(c.GetMaxSpeed(k.index).price, k.price) << "Get reads the same entry";
    }
    // With no last entry to fall back on, Try reports failure and Get gives a zero value.
    DataPair none;
    EXPECT_FALSE(c.TryGetHandling(0, none)) << "an empty array has no entry";
    EXPECT_EQ(c.GetHandling(4).value, 0.0f);
}

}  // namespace
}  // namespace fw
