// The catalogue and the upgrade tables the game ships, and how their readers take bad files.
#include "platform/resources.h"
#include "progression/collection/bicycles_config_loader.h"
#include "progression/improvements/improvement_config_loader.h"
#include "testkit/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <set>

namespace fw {
namespace {

using testing::LogCapture;

// Loads the real data files through the game's own readers and checks them against the rules the
// lobby and carousel rely on: order, unique entries, price steps and icon names. The last two
// tests pass bad JSON and missing files to the same readers, which answer with a reduced or empty
// config and log lines naming the file. A LogCapture sees what is logged during its own lifetime,
// so it is created before the load it watches.
class ShippedCatalogueTest : public testing::EngineTest {};

TEST_F(ShippedCatalogueTest, ThirtyFiveBicyclesDefaultFirstAndAMixOfUnlocks) {
    LogCapture log;
    const BicyclesConfig config = LoadBicyclesConfig();
    // The first log line is read just when the check fails, and then there is one.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    ASSERT_EQ(config.List.size(), 35u);
    EXPECT_EQ(config.List[0].BicycleType, CycleId::Default);
    EXPECT_EQ(config.List[0].bicycleUnlockType, BicycleUnlockType::LevelUnlock);
    EXPECT_LE(config.List[0].TrackToUnlock, 1) << "unlocked on the first track";
    std::set<CycleId> types;
    std::set<std::string> codes;
    int byTrack = 0, byAdverts = 0, byCode = 0, lastTrack = 0;
    for (const BicycleUnlock& e : config.List) {
        SCOPED_TRACE(CycleIdName(e.BicycleType));
        types.insert(e.BicycleType);
        EXPECT_EQ(e.bicycleIconName, "bicycle_" + std::string(CycleIdName(e.BicycleType)));
        switch (e.bicycleUnlockType) {
            case BicycleUnlockType::LevelUnlock:
                ++byTrack;
                // lastTrack moves on at track bicycles alone, so advert and code bicycles may
                // stand between them without breaking the order. Two bicycles may share a track.
                EXPECT_GE(e.TrackToUnlock, lastTrack) << "the carousel follows the unlock order";
                EXPECT_LE(e.TrackToUnlock, 60);
                lastTrack = e.TrackToUnlock;
                break;
            case BicycleUnlockType::RVUnlock:
                ++byAdverts;
                EXPECT_GE(e.needRVTime, 3);
                EXPECT_LE(e.needRVTime, 5);
                break;
            case BicycleUnlockType::ExchangeUnlock:
                ++byCode;
                EXPECT_GE(e.exchangeCode.size(), 8u);
                // A repeated code would add nothing to the set, leaving it smaller than byCode at
                // the end.
                codes.insert(e.exchangeCode);
                break;
        }
    }
    // 35 entries and 35 different types together rule out a duplicate.
    EXPECT_EQ(types.size(), 35u) << "every bicycle once";
    EXPECT_GE(lastTrack, 50) << "track bicycles spread over the first 60 tracks";
    EXPECT_GT(byTrack, byAdverts + byCode);
    EXPECT_GT(byAdverts, 0);
    EXPECT_GT(byCode, 0);
    EXPECT_EQ(static_cast<int>(codes.size()), byCode) << "every code opens one bicycle";
}

TEST_F(ShippedCatalogueTest, EveryBicycleHasATableMatchingTheLobbysLabels) {
    for (CycleId id : AllCycleIds()) {
        SCOPED_TRACE(ImprovementConfigPath(id));
        LogCapture log;
        const ImprovementConfig c = LoadImprovementConfig(ImprovementConfigPath(id));
        EXPECT_TRUE(log.lines().empty());
        for (const auto* kind : {&c.maxSpeed, &c.finishBonus, &c.handling}) {
            // Row 0 is the state before any upgrade, so ten upgrades take 11 rows.
            ASSERT_GE(kind->size(), 11u) << "at least ten upgrades of each kind";
            EXPECT_EQ((*kind)[0].value, 0.0f) << "a new bicycle has no bonus";
            // Starts at row 2, comparing it with row 1, so the first upgrade's price isn't held
            // against row 0.
            for (std::size_t i = 2; i < kind->size(); ++i)
                EXPECT_GT((*kind)[i].price, (*kind)[i - 1].price) << "prices rise";
        }
        // Rows hold the total bonus and not the gain, so the label is the difference between
        // neighbours: from 0.005 to 0.01 is "+0.5%". The tolerance leaves room for float rounding.
        for (std::size_t i = 1; i < c.maxSpeed.size(); ++i) {
            EXPECT_NEAR(c.maxSpeed[i].value - c.maxSpeed[i - 1].value, 0.005f, 1e-5f);  // "+0.5%"
            EXPECT_NEAR(c.handling[i].value - c.handling[i - 1].value, 0.005f, 1e-5f);
            EXPECT_NEAR(c.finishBonus[i].value - c.finishBonus[i - 1].value, 0.1f,
                        1e-4f);  // "+10%"
        }
        // A won track pays some 50 to 150 coins: about one upgrade a race.
        EXPECT_GE(c.maxSpeed[2].price, 50);
        EXPECT_LE(c.maxSpeed[2].price, 200);
    }
}

TEST_F(ShippedCatalogueTest, EveryBicyclesIconIsInTheUiAtlas) {
    const std::optional<nlohmann::json> atlas = engine::Resources::LoadJson("ui/atlas_main.json");
    // Stops here if the atlas is missing, since the next lines dereference the optional.
    ASSERT_TRUE(atlas.has_value()) << "the build packs the atlas";
    std::set<std::string> sprites;
    for (const auto& s : (*atlas)["sprites"]) sprites.insert(s["name"].get<std::string>());
    for (const BicycleUnlock& e : LoadBicyclesConfig().List)
        EXPECT_TRUE(sprites.count(e.bicycleIconName)) << e.bicycleIconName;
}

TEST_F(ShippedCatalogueTest, ABadCatalogueLeavesOutWhatItCannotUseAndNamesTheFile) {
    // Of the six entries the first Default and Moto stay. The unknown type, the unknown unlock
    // kind, the second Default and the bare number are left out. Moto is kept although several
    // members are unusable: those fall back to defaults.
    const nlohmann::json data = nlohmann::json::parse(R"({"List": [
        {"BicycleType": "Default", "bicycleUnlockType": "LevelUnlock"},
        {"BicycleType": "Bogus", "bicycleUnlockType": "LevelUnlock"},
        {"BicycleType": "MTB", "bicycleUnlockType": "Magic"},
        {"BicycleType": "Default", "bicycleUnlockType": "RVUnlock"},
        {"BicycleType": "Moto", "bicycleUnlockType": "RVUnlock", "needRVTime": -2,
         "TrackToUnlock": 1e30, "exchangeCode": 5, "extra": true},
        17
    ]})");
    LogCapture log;
    const BicyclesConfig c = ParseBicyclesConfig(data, "bad.json");
    ASSERT_EQ(c.List.size(), 2u);
    EXPECT_EQ(c.List[1].BicycleType, CycleId::Moto);
    EXPECT_EQ(c.List[1].needRVTime, 3) << "the default for a needRVTime below 1";
    EXPECT_EQ(c.List[1].TrackToUnlock, 0);
    EXPECT_TRUE(c.List[1].exchangeCode.empty());
    // The two counts are equal only if each logged line names the file.
    EXPECT_EQ(log.Count("bad.json"), static_cast<int>(log.lines().size()));
    // Four entries left out and three Moto members replaced already make seven; the bound leaves
    // room for further lines.
    EXPECT_GE(log.lines().size(), 7u);

    // All three texts are valid JSON but hold no "List" array, so the parser has to check the
    // shape before it reads entries.
    for (const char* text : {"[]", R"({"List": {}})", "null"}) {
        LogCapture again;
        EXPECT_TRUE(ParseBicyclesConfig(nlohmann::json::parse(text), "odd.json").List.empty());
        EXPECT_TRUE(again.Contains("odd.json"));
    }
    LogCapture missing;
    EXPECT_TRUE(LoadBicyclesConfig("progression/none.json").List.empty());
    EXPECT_TRUE(missing.Contains("progression/none.json"));
}

TEST_F(ShippedCatalogueTest, ABadTableTurnsOffTheKindItSpoils) {
    // A single bad row drops its whole kind: the -10 also takes the good first row of finishBonus
    // with it. maxSpeed keeps both rows, so kinds don't affect each other.
    const nlohmann::json data = nlohmann::json::parse(R"({
        "maxSpeed": [{"price": 0, "value": 0}, {"price": 10, "value": 0.005}],
        "finishBonus": [{"price": 0, "value": 0}, {"price": -10, "value": 0.1}],
        "handling": "none"})");
    LogCapture log;
    const ImprovementConfig c = ParseImprovementConfig(data, "Moto.json");
    EXPECT_EQ(c.maxSpeed.size(), 2u);
    EXPECT_TRUE(c.finishBonus.empty()) << "a negative price";
    EXPECT_TRUE(c.handling.empty());
    // One line for each of the two spoiled kinds.
    EXPECT_EQ(log.Count("Moto.json"), 2);
    LogCapture missing;
    const ImprovementConfig none = LoadImprovementConfig("progression/improvements/none.json");
    EXPECT_TRUE(none.maxSpeed.empty());
    EXPECT_TRUE(missing.Contains("progression/improvements/none.json"));
}

}  // namespace
}  // namespace fw
