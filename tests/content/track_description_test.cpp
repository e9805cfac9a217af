// Reading track files: the shipped files read cleanly, a file that cannot be used gives an empty
// track, and a bad field is named with its file and replaced by a safe value.
#include "content/track/track_description.h"
#include "content/track/track_generator.h"
#include "platform/resources.h"
#include "shipped_tracks.h"
#include "testkit/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fw::content {
namespace {

using fw::testing::LogCapture;
using nlohmann::json;

// Loads the shipped tracks one by one, with a new LogCapture in each pass so that a complaint
// counts against the track named in the trace and not against a later one. The log text is read
// with front() only when the check has failed, so an empty log is never asked for its first line.
TEST(TrackDescriptionTest, ShippedTrackFilesReadWithoutComplaint) {
    for (const std::string& name : testing::AllTracks()) {
        SCOPED_TRACE(name);
        LogCapture log;
        TrackDescription desc = TrackDescription::Load(name);
        EXPECT_TRUE(desc.valid);
        EXPECT_EQ(desc.sceneName, name);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        // Only the bonus track may carry the bonus flag, and it is also the only one without
        // finish plates. The two checks therefore expect opposite values for the same track.
        bool bonus = name == testing::kBonusTrack;
        EXPECT_EQ(desc.isBonusTrack, bonus);
        EXPECT_EQ(desc.finishPlates, !bonus);
    }
}

// Track files written into a folder of their own, searched instead of the real assets.
class TrackFilesTest : public ::testing::Test {
protected:
    // Points the resource search at a private folder. The old roots are saved first because they
    // belong to engine::Resources and would otherwise stay changed for tests that run later in the
    // same process.
    void SetUp() override {
        savedRoots = engine::Resources::roots();
        // The process id keeps test processes that run side by side out of each other's files.
        // Tests within one process share the path, which works because TearDown empties it between
        // them.
        root = std::filesystem::temp_directory_path() /
               ("fw_track_description_" + std::to_string(::getpid()));
        // Creates the root and its "tracks" folder in one go. Write needs the folder to be there,
        // since an ofstream does not create directories.
        std::filesystem::create_directories(root / "tracks");
        engine::Resources::SetRoots({root});
    }
    void TearDown() override {
        engine::Resources::SetRoots(savedRoots);
        std::filesystem::remove_all(root);
    }
    // The stream is a temporary, so the text is flushed and the file closed at the end of the
    // statement, before Load opens it. Writing the same scene again replaces the earlier text.
    void Write(const std::string& scene, const std::string& text) {
        std::ofstream(root / "tracks" / (scene + ".json")) << text;
    }
    // A small file that loads without complaint, parsed anew on each call so that a case can edit
    // its copy freely. Most values differ from the fallbacks (length 400 against 1000, palette
    // "snow" against "pine"), which shows that a fallback was really applied. Slope is 12 in both,
    // so there only the log line tells the difference.
    static json Valid() {
        return json::parse(R"({
            "seed": 5, "length": 400, "slope": 12,
            "width": {"min": 40, "max": 46},
            "curves": {"amplitude": 10, "wavelength": 400},
            "rocks": 2, "logs": 1, "ramps": 1, "palette": "snow"
        })");
    }

    std::vector<std::filesystem::path> savedRoots;
    std::filesystem::path root;
};

TEST_F(TrackFilesTest, AFileThatCannotBeUsedGivesAnEmptyTrack) {
    struct Case {
        const char* what;
        const char* text;  // null: no file at all
    };
    const Case cases[] = {
        {"missing file", nullptr},
        {"malformed JSON", R"({"seed": 5, "length": )"},
        {"empty file", ""},
        {"a list instead of an object", R"([1, 2, 3])"},
        {"a number instead of an object", "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case wrote, so that a case with null text finds no file
        // wherever it stands in the table. Removing a file that is not there is no error.
        std::filesystem::remove(root / "tracks" / "Broken.json");
        if (c.text) Write("Broken", c.text);
        LogCapture log;
        TrackDescription desc = TrackDescription::Load("Broken");
        EXPECT_FALSE(desc.valid);
        EXPECT_GE(log.Count("tracks/Broken.json"), 1);
        // The generator has to accept an invalid description and return an empty layout, so a
        // caller can pass on the result of a failed load without checking it first.
        TrackLayout layout = TrackGenerator::Generate(desc);
        EXPECT_TRUE(layout.IsEmpty());
        EXPECT_TRUE(layout.racingLine.empty());
        EXPECT_TRUE(layout.trees.empty());
        EXPECT_TRUE(layout.dangers.empty());
        EXPECT_TRUE(layout.coins.empty());
        EXPECT_FALSE(layout.finish.hasPlates);
        // The scene name survives the failed load and reaches the layout, although nothing else
        // was read.
        EXPECT_EQ(layout.sceneName, "Broken");
    }
}

// Each case spoils one place in the Valid() file, loads the result and expects a usable
// description, a single log line naming file and field, and the fallback value.
TEST_F(TrackFilesTest, ABadFieldIsNamedWithItsFileAndReplacedBySafeValue) {
    struct Case {
        const char* what;
        std::function<void(json&)> edit;
        const char* field;  // as the error line names it
        // Tells whether the loaded description holds the safe value for the spoilt field.
        std::function<bool(const TrackDescription&)> fallback;
    };
    // A missing or mistyped value gets a default, while a number out of range is moved to the
    // nearest limit. A length of "long" gives 1000 but 9000 gives 3000; a missing seed gives 1 but
    // -3 gives 0. A misspelt key is reported under its own spelling, and the real field keeps its
    // value from the file, here rocks at 2.
    const Case cases[] = {
        {"length not a number", [](json& j) { j["length"] = "long"; }, "'length'",
         [](const TrackDescription& s) { return s.length == 1000.0f; }},
        {"length beyond what can be built", [](json& j) { j["length"] = 9000; }, "'length'",
         [](const TrackDescription& s) { return s.length == 3000.0f; }},
        {"seed missing", [](json& j) { j.erase("seed"); }, "'seed'",
         [](const TrackDescription& s) { return s.seed == 1u; }},
        {"seed negative", [](json& j) { j["seed"] = -3; }, "'seed'",
         [](const TrackDescription& s) { return s.seed == 0u; }},
        {"slope missing", [](json& j) { j.erase("slope"); }, "'slope'",
         [](const TrackDescription& s) { return s.slope == 12.0f; }},
        {"corridor narrower than a ride allows", [](json& j) { j["width"]["min"] = 10; },
         "'width.min'", [](const TrackDescription& s) { return s.widthMin == 30.0f; }},
        {"width bounds the wrong way round",
         [](json& j) {
             // The minimum gives way to the maximum: 55 and 40 become 40 and 40, and only the
             // minimum is reported.
             j["width"] = {{"min", 55}, {"max", 40}};
         },
         "'width.min'",
         [](const TrackDescription& s) { return s.widthMin == 40.0f && s.widthMax == 40.0f; }},
        {"width without its maximum", [](json& j) { j["width"].erase("max"); }, "'width.max'",
         [](const TrackDescription& s) { return s.widthMin == 40.0f && s.widthMax == 50.0f; }},
        {"curves not an object", [](json& j) { j["curves"] = 3; }, "'curves'",
         [](const TrackDescription& s) { return s.curveAmplitude == 20.0f; }},
        {"curve amplitude negative", [](json& j) { j["curves"]["amplitude"] = -5; },
         "'curves.amplitude'", [](const TrackDescription& s) { return s.curveAmplitude == 0.0f; }},
        {"ramp count not whole",
         [](json& j) {
             // Swaps the plain number in Valid() for an object, so the complaint has to use the
             // nested name.
             j["ramps"] = {{"count", 2.5}};
         },
         "'ramps.count'", [](const TrackDescription& s) { return s.ramps == 2; }},
        {"plates switch not a boolean",
         [](json& j) {
             j["finish"] = {{"plates", "yes"}};
         },
         "'finish.plates'", [](const TrackDescription& s) { return s.finishPlates; }},
        {"unknown palette", [](json& j) { j["palette"] = "tropical"; }, "'palette'",
         [](const TrackDescription& s) { return s.palette == "pine"; }},
        {"palette missing", [](json& j) { j.erase("palette"); }, "'palette'",
         [](const TrackDescription& s) { return s.palette == "pine"; }},
        {"unknown finish type",
         [](json& j) {
             j["tuning"] = {{"finishType", "Ruler"}};
         },
         "'tuning.finishType'",
         [](const TrackDescription& s) {
             return s.tuning.finishType == TrackFinishType::FinishZone;
         }},
        {"path settings below zero",
         [](json& j) {
             j["paths"] = {{"skipFirstAmount", -1}};
         },
         "'paths.skipFirstAmount'",
         [](const TrackDescription& s) { return s.paths.skipFirstAmount == 0; }},
        {"unknown tree drawing",
         [](json& j) {
             j["look"] = {{"trees", "palms"}};
         },
         "'look.trees'", [](const TrackDescription& s) { return s.look.trees.empty(); }},
        {"sky tint not a colour",
         [](json& j) {
             // One character is not a hex digit. The amount beside it is valid, yet the whole tint
             // is dropped, with no complaint about the amount.
             j["look"] = {{"sky", {{"tint", "#12345z"}, {"amount", 0.5}}}};
         },
         "'look.sky.tint'", [](const TrackDescription& s) { return !s.look.tinted; }},
        {"ground tint not a colour",
         [](json& j) {
             j["look"] = {{"ground", {{"tint", "white"}, {"amount", 0.5}}}};
         },
         "'look.ground.tint'", [](const TrackDescription& s) { return !s.look.groundTinted; }},
        {"lines not a colour",
         [](json& j) {
             j["look"] = {{"lines", "#00ff"}};
         },
         "'look.lines'", [](const TrackDescription& s) { return !s.look.linesColoured; }},
        {"sun without its elevation",
         [](json& j) {
             // A half-given sun is still used: the azimuth of 30 is kept and only the elevation
             // falls back, to 45.
             j["look"] = {{"sun", {{"azimuth", 30}}}};
         },
         "'look.sun.elevation'",
         [](const TrackDescription& s) {
             return s.look.sunSet && s.look.sunAzimuth == 30.0f && s.look.sunElevation == 45.0f;
         }},
        {"forest share above one",
         [](json& j) {
             j["look"] = {{"forest", 3}};
         },
         "'look.forest'", [](const TrackDescription& s) { return s.look.forest == 1.0f; }},
        {"misspelt field", [](json& j) { j["rokcs"] = 9; }, "'rokcs'",
         [](const TrackDescription& s) { return s.rocks == 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json j = Valid();
        c.edit(j);
        Write("Odd", j.dump(2));
        LogCapture log;
        TrackDescription desc = TrackDescription::Load("Odd");
        // An ASSERT leaves the whole test, so the cases after a failing one are not run.
        ASSERT_TRUE(desc.valid);
        ASSERT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines()[1]);
        EXPECT_NE(log.lines()[0].find("tracks/Odd.json"), std::string::npos) << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(c.field), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(c.fallback(desc));
        // The rest of the file still counts, and the track is built from the safe value.
        TrackLayout layout = TrackGenerator::Generate(desc);
        EXPECT_FALSE(layout.IsEmpty());
        EXPECT_FALSE(layout.racingLine.empty());
    }
}

}  // namespace
}  // namespace fw::content
