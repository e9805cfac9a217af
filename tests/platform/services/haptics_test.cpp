// The haptics facility: every pattern is recorded with its kind and time and logged in
// development builds; a plugged-in pad plays each kind as its own rumble pattern, a pad that is
// gone plays nothing, and a new pattern cuts a running one short.
#include "platform/haptics/haptics.h"
#include "testkit/engine_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fw::haptics {
namespace {

// The tests give the haptics facility a pad that writes each accepted rumble into a list held by
// the fixture, then compare that list with PatternOf and with the facility's own event record. The
// pad holds references to the fixture's presence flag and list, so a test can unplug it or clear
// the list after the facility has taken ownership of it. The first pulse goes out inside Play and
// later ones as frames advance, so the tests step frames before they count.
struct Pulse {
    float low, high;
    int milliseconds;
    double at;
};

class StandInPad : public RumbleDevice {
public:
    explicit StandInPad(engine::Application& app, bool& present, std::vector<Pulse>& pulses)
        : app(app), present(present), pulses(pulses) {}
    bool Present() override { return present; }
    bool Rumble(float low, float high, int milliseconds) override {
        // A refused rumble leaves no pulse, so the list holds only what a present pad played.
        if (!present) return false;
        // Unscaled time keeps the gaps between pulses in real seconds, whatever the time scale is.
        pulses.push_back({low, high, milliseconds, app.clock().unscaledTime});
        return true;
    }

private:
    engine::Application& app;
    bool& present;
    std::vector<Pulse>& pulses;
};

class HapticsTest : public testing::EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        haptics = Haptics::Current();
    }
    void PlugIn() { haptics->SetDevice(std::make_unique<StandInPad>(*app, present, pulses)); }

    Haptics* haptics = nullptr;
    bool present = true;
    std::vector<Pulse> pulses;
};

TEST_F(HapticsTest, WithoutAPadEveryPatternIsRecordedWithItsKindAndTime) {
    testing::LogCapture log;
    Frames(10);
    haptics->Play(HapticKind::Success);
    Frames(5);
    haptics->Play(HapticKind::HeavyImpact);
    ASSERT_EQ(haptics->events().size(), 2u);
    EXPECT_EQ(haptics->events()[0].kind, HapticKind::Success);
    EXPECT_EQ(haptics->events()[1].kind, HapticKind::HeavyImpact);
    // Five frames at 60 a second lie between the two calls: 5 / 60 is about 0.083 s.
    EXPECT_NEAR(haptics->events()[1].time - haptics->events()[0].time, 5.0 / 60.0, 1e-6);
    EXPECT_FALSE(haptics->events()[0].rumbled);
    if (engine::Log::kDevelopment) {
        EXPECT_TRUE(log.Contains("[Haptics] success at"));
        EXPECT_TRUE(log.Contains("heavy impact"));
    }
}

TEST_F(HapticsTest, APadPlaysEachKindAsItsOwnPattern) {
    PlugIn();
    std::vector<std::vector<Pulse>> played;
    for (HapticKind kind : {HapticKind::Success, HapticKind::LightImpact, HapticKind::HeavyImpact,
                            HapticKind::PhoneShock}) {
        pulses.clear();
        haptics->Play(kind);
        // Half a second of frames lets the pauses inside a pattern pass, so its last pulse is in
        // before the count.
        Frames(30);
        ASSERT_EQ(pulses.size(), PatternOf(kind).size()) << HapticKindName(kind);
        for (std::size_t i = 0; i < pulses.size(); ++i)
            EXPECT_EQ(pulses[i].milliseconds, PatternOf(kind)[i].milliseconds);
        played.push_back(pulses);
        EXPECT_TRUE(haptics->events().back().rumbled);
    }
    // Success taps twice, with its pause between; the impacts differ in strength and length.
    EXPECT_NEAR(played[0][1].at - played[0][0].at,
                (PatternOf(HapticKind::Success)[0].milliseconds +
                 PatternOf(HapticKind::Success)[0].pauseMilliseconds) /
                    1000.0,
                1.0 / 60.0);
    // Index 2 is the heavy impact and index 1 the light one, in the order of the loop's list.
    EXPECT_GT(played[2][0].low, played[1][0].low);
    EXPECT_GT(played[2][0].milliseconds, played[1][0].milliseconds);
}

TEST_F(HapticsTest, APadThatIsGoneOrANewPatternLeavesNoStaleRumble) {
    PlugIn();
    haptics->Play(HapticKind::Success);
    haptics->Play(HapticKind::LightImpact);
    Frames(30);
    // No frame passes between the two calls, so only the first tap of success gets out; had its
    // second tap survived, there would be three pulses.
    ASSERT_EQ(pulses.size(), 2u) << "the first tap of success, then the light impact";
    EXPECT_EQ(pulses[1].milliseconds, PatternOf(HapticKind::LightImpact)[0].milliseconds);
    present = false;
    pulses.clear();
    haptics->Play(HapticKind::HeavyImpact);
    Frames(10);
    EXPECT_TRUE(pulses.empty());
    EXPECT_FALSE(haptics->events().back().rumbled) << "recorded all the same";
}

}  // namespace
}  // namespace fw::haptics
