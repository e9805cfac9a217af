// The vibration of a race: which event plays which pattern, never in the first second after play
// starts, never when the rider takes off but on every landing, nothing with the switch off, and
// the four pulses of the finish.
#include "feedback/haptics/taptic.h"
#include "feedback/haptics/taptic_selector.h"
#include "feedback_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace fw::testing {
namespace {

using haptics::HapticKind;

class TapticTest : public FeedbackTest {
public:
    void SetUp() override {
        FeedbackTest::SetUp();
        taptic = Make("Taptic")->AddComponent<Taptic>();
        // A frame passes before the test raises anything, so the component has had its turn in the
        // loop and is listening.
        Frames(1);
    }
    // Starts play and lets the quiet second pass.
    void StartAndWait() {
        // 1.1 seconds come to 66 frames, six more than the quiet second takes at 60 frames a
        // second, so rounding cannot leave a test just inside it.
        play->Play();
        Seconds(1.1f);
    }
    // Drops the times and keeps kind and order, so comparing with a list of one also fails when a
    // pattern plays twice.
    std::vector<HapticKind> Kinds() const {
        std::vector<HapticKind> out;
        for (const auto& e : haptics->events()) out.push_back(e.kind);
        return out;
    }

    Taptic* taptic = nullptr;
};

struct Rule {
    const char* event;
    std::function<void(TapticTest&)> raise;
    HapticKind kind;
};

const std::vector<Rule>& Rules() {
    static const std::vector<Rule> rules{
        {"Shake", [](TapticTest& t) { t.player->shake.Invoke(t.player); }, HapticKind::LightImpact},
        {"ContactWithFinishPlate",
         [](TapticTest& t) { t.player->plate.Invoke(t.player, PlayerCollisionArgs(nullptr)); },
         HapticKind::HeavyImpact},
        {"RampEnter", [](TapticTest& t) { t.player->ramp.Invoke(t.player); }, HapticKind::Success},
        {"landing",
         [](TapticTest& t) { t.player->ground.Invoke(t.player, PlayerGroundArgs(true)); },
         HapticKind::Success},
        {"PlayerDestroyEnemy", [](TapticTest& t) { t.mover->KnockOff(); }, HapticKind::HeavyImpact},
    };
    return rules;
}

TEST_F(TapticTest, EachRaceEventPlaysItsPatternOnceTheFirstSecondIsOver) {
    StartAndWait();
    for (const Rule& r : Rules()) {
        // Cleared before each rule so that the list compared below holds this event's pattern
        // alone.
        haptics->ClearEvents();
        r.raise(*this);
        EXPECT_EQ(Kinds(), std::vector<HapticKind>{r.kind}) << r.event;
    }
}

TEST_F(TapticTest, NothingVibratesInTheFirstSecondAfterPlayStartsWhateverHappens) {
    play->Play();
    // Four rounds, at 0, 0.25, 0.5 and 0.75 seconds. The bound of 0.95 keeps out a round at 1.0,
    // where the quiet second is over.
    for (float t = 0.0f; t < 0.95f; t += 0.25f) {
        for (const Rule& r : Rules()) r.raise(*this);
        player->RaiseFinish();
        Seconds(0.25f);
    }
    EXPECT_TRUE(haptics->events().empty());
    // Nor before play starts at all.
    auto* other = Make("Taptic2")->AddComponent<Taptic>();
    // This component is added after Play was raised, so it has not heard the start.
    Frames(1);
    EXPECT_FALSE(other->IsPlayerStarted());
}

TEST_F(TapticTest, TakingOffNeverVibratesAndEveryLandingDoes) {
    StartAndWait();
    for (int i = 0; i < 3; ++i) {
        player->ground.Invoke(player, PlayerGroundArgs(false));
        EXPECT_TRUE(haptics->events().empty()) << "airborne " << i;
        player->ground.Invoke(player, PlayerGroundArgs(true));
        EXPECT_EQ(Kinds(), std::vector<HapticKind>{HapticKind::Success}) << "landing " << i;
        // Emptied so that the next take-off starts from no events and its check can demand an
        // empty list.
        haptics->ClearEvents();
    }
}

TEST_F(TapticTest, WithTheVibrationSwitchedOffNoEventIsRecorded) {
    StartAndWait();
    profile->SetVibroActiveStatus(false);
    for (const Rule& r : Rules()) r.raise(*this);
    player->RaiseFinish();
    // Long enough for the pulses of the finish, the last of them due after 0.75 seconds, to have
    // shown up if they were going to.
    Seconds(1.5f);
    EXPECT_TRUE(haptics->events().empty());
    // Switched on again it vibrates again; a track starting with the switch off stays still.
    profile->SetVibroActiveStatus(true);
    player->ramp.Invoke(player);
    EXPECT_EQ(haptics->events().size(), 1u);

    // Set without the event, so the new component can learn of it only by asking the profile as it
    // starts.
    profile->taptic = false;
    auto* next = Make("NextTrack")->AddComponent<Taptic>();
    Frames(1);
    EXPECT_FALSE(next->IsActive());
}

TEST_F(TapticTest, TheFinishIsFourLightPulsesAQuarterSecondApart) {
    StartAndWait();
    // The recorded times are compared with the unscaled clock, so the start is taken from it too.
    const double finishedAt = app->clock().unscaledTime;
    player->RaiseFinish();
    Seconds(2.0f);
    // An ASSERT, because the loop below indexes four events. The two seconds before it go well
    // past the last pulse at 0.75, so a fifth would be caught as well.
    ASSERT_EQ(Kinds(), std::vector<HapticKind>(4, HapticKind::LightImpact));
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(haptics->events()[static_cast<std::size_t>(i)].time - finishedAt, 0.25 * i,
                    1.5 / 60.0)
            << "pulse " << i;
}

TEST_F(TapticTest, AnUnloadingTrackStopsTheVibrationUntilPlayStartsAgain) {
    StartAndWait();
    scenes->RaiseUnloadBegin();
    player->ramp.Invoke(player);
    EXPECT_TRUE(haptics->events().empty());
    // Play is raised a second time and brings its own quiet second, which has to pass before the
    // ramp can be felt.
    StartAndWait();
    player->ramp.Invoke(player);
    EXPECT_EQ(haptics->events().size(), 1u);
}

TEST_F(TapticTest, TheLobbyToggleShowsTheSwitchAsksForTheOtherStateAndHidesOnPlay) {
    auto* selector = Make("Toggle")->AddComponent<TapticSelector>();
    auto* on = Make("On");
    auto* off = Make("Off");
    selector->onButton = on;
    selector->offButton = off;
    profile->taptic = false;
    Frames(1);
    EXPECT_FALSE(on->activeSelf());
    EXPECT_TRUE(off->activeSelf());

    std::vector<bool> asked;
    auto c = selector->TapticRequestActive().Add(
        [&](void*, const UIRequestTapticActivate& e) { asked.push_back(e.IsActive()); });
    // The profile still says off here: the buttons follow the request itself and do not wait for
    // the profile to change.
    selector->SendRequest(true);
    EXPECT_EQ(asked, std::vector<bool>{true});
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // Flips the buttons back without raising the request event, so the list of requests stays at
    // one.
    selector->ChangeActiveStatus();
    EXPECT_EQ(asked.size(), 1u) << "only a request asks";
    EXPECT_TRUE(off->activeSelf());

    play->Play();
    EXPECT_FALSE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());

    // The lobby opens again after the race (its view, the toggle's parent, is switched back
    // on): the button of the switch as it is now comes back.
    profile->taptic = true;
    // The profile field was written without an event, so it is the switching off and on of the
    // toggle's object that makes it read the switch again.
    selector->gameObject()->SetActive(false);
    selector->gameObject()->SetActive(true);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

}  // namespace
}  // namespace fw::testing
