// The shared generator, resources by path, scripted input and input queued by the program.
#include "platform/input.h"
#include "platform/random.h"
#include "platform/resources.h"
#include "testkit/engine_fixture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace fw::engine {
namespace {

TEST(RandomTest, SameSequenceOnEveryMachine) {
    // Reference values of xorshift128 seeded through the Mersenne Twister multiplier.
    Xorshift128 r(777);
    const std::uint32_t expected[] = {1357104025u, 3002943096u, 2227769213u, 141068442u,
                                      1188658437u};
    for (std::uint32_t e : expected) EXPECT_EQ(r.NextUInt(), e);
    // The same seed must keep two generators in step through Range as well, not just through the
    // raw numbers.
    Xorshift128 a(42), b(42);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.Range(0, 20), b.Range(0, 20));
}

// Integer ranges leave out their upper end, float ranges may return it. The seed is fixed, so the
// 10000 draws, and with them whether 3 and 6 turn up, repeat on each run.
TEST(RandomTest, RangesRespectTheirBounds) {
    Xorshift128 r(1);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        int v = r.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7) << "upper end excluded";
        sawLow |= v == 3;
        sawHigh |= v == 6;
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float u = r.value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds have a width of 0, which a modulo could not take; the bound itself is the
    // answer.
    EXPECT_EQ(r.Range(5, 5), 5);
    for (int i = 0; i < 100; ++i) {
        int v = r.Range(10, 4);  // reversed: (4, 10]
        ASSERT_GT(v, 4);
        ASSERT_LE(v, 10);
    }
    // Random keeps one static state, so seeding again rewinds it and the first draw comes out the
    // same.
    Random::InitState(777);
    int first = Random::Range(0, 1000);
    Random::InitState(777);
    EXPECT_EQ(Random::Range(0, 1000), first);
}

// The resource roots are static and outlive a test. The fixture saves them, points them at its own
// folder and puts them back for the tests that follow.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Resources::roots();
        dir_ = std::filesystem::temp_directory_path() / ("fw-res-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_ / "data");
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(dir_ / "data/good.json") << R"({"length": 900, "name": "Track 1"})";
        // Cut off after the comma: the file exists and can be read, but does not parse.
        std::ofstream(dir_ / "data/bad.json") << R"({"length": 900,)";
        Resources::SetRoots({dir_});
    }
    void TearDown() override {
        // The roots are put back before the folder goes, so they do not point at a deleted one.
        Resources::SetRoots(saved_);
        std::filesystem::remove_all(dir_);
    }
    std::vector<std::filesystem::path> saved_;
    std::filesystem::path dir_;
};

TEST_F(ResourcesTest, LoadsTextAndJsonAndReportsBadFiles) {
    auto good = Resources::LoadJson("data/good.json");
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["length"], 900);
    testing::LogCapture log;
    // A file that does not parse and one that is missing both give an empty result, and the log
    // names the path.
    EXPECT_FALSE(Resources::LoadJson("data/bad.json"));
    EXPECT_TRUE(log.Contains("data/bad.json"));
    EXPECT_FALSE(Resources::LoadText("data/none.txt"));
    EXPECT_TRUE(log.Contains("data/none.txt"));
}

TEST_F(ResourcesTest, PathsCannotLeaveTheAssetFolders) {
    // This path climbs out and comes back to a file that exists, and the next one names the same
    // file absolutely. The last check shows the file is there, so the refusals are due to the form
    // of the path.
    EXPECT_FALSE(Resources::Exists("../" + dir_.filename().string() + "/data/good.json"));
    EXPECT_FALSE(Resources::Exists((dir_ / "data/good.json").string()));
    EXPECT_TRUE(Resources::Exists("data/good.json"));
}

class InputTest : public testing::EngineTest {};

// What the face is told takes effect when a frame runs. Down and Up hold for the one frame in
// which the change arrives, while the held state lasts from press to release.
TEST_F(InputTest, ScriptedPointerAndKeysGiveEdgesForOneFrame) {
    face->PointerDown({100, 200});
    face->KeyDown(KeyCode::LeftArrow);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100, 200));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    face->PointerMove({150, 200});
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    face->PointerUp({150, 200});
    face->KeyUp(KeyCode::LeftArrow);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
    // A tap inside one frame still reports both edges.
    face->PointerDown({1, 1});
    face->PointerUp({1, 1});
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The held state follows the last event of the frame, the release, although both edges are
    // still reported.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

class SyntheticInputTest : public testing::EngineTest {};

TEST_F(SyntheticInputTest, QueuedEventsReachTheInputWithTheNextFrame) {
    app->QueueInput({InputEvent::Type::PointerDown, {100.0f, 400.0f}});
    // Queueing alone changes nothing; the event waits for the next frame.
    EXPECT_FALSE(Input::GetMouseButton(0));
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector2(100.0f, 400.0f));
    // The face's own events of the same frame come first, the made-up ones last.
    face->PointerMove({5.0f, 5.0f});
    app->QueueInput({InputEvent::Type::PointerMove, {120.0f, 400.0f}});
    Frames(1);
    // Both moves belong to one frame and the later one decides, so the pointer ends at 120 and not
    // at 5.
    EXPECT_EQ(Input::mousePosition(), Vector2(120.0f, 400.0f));
    EXPECT_TRUE(Input::GetMouseButton(0));
    Frames(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST(LocaleTest, PlatformLanguageNames) {
    // The cases cover both separators, an encoding suffix, Chinese told apart by its region, and a
    // locale that names no language.
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "Russian"},
        {"zh_TW.UTF-8", "Chinese (Traditional)"},
        {"zh_CN", "Chinese (Simplified)"},
        {"nl_NL", "Dutch"},
        {"pt-BR", "Portuguese"},
        {"C", "Unknown"},
        {"", "Unknown"},
    };
    for (auto [locale, name] : cases) EXPECT_EQ(LanguageNameFromLocale(locale), name) << locale;
}

}  // namespace
}  // namespace fw::engine
