/*
 * Drives a TweenManager with hand-picked time steps and checks the animated values, callbacks and
 * handles after each one. The fixture holds one manager and one float. Tests start tweens through
 * ToValue, keep the returned Tween handle when they need to query or kill it, and move time with
 * Advance. Where scaled and real time must differ, they call Update directly. Two parameterised
 * suites build on the same fixture, for loops and for killing with completion.
 */
#include "platform/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "testkit/engine_fixture.h"

namespace fw::tween {
namespace {

// A manager and one animated float, the way a screen animates a widget's alpha.
class TweenManagerTest : public ::testing::Test {
protected:
    // Getter and setter both capture the fixture, so two tweens started here drive the same float.
    // The start value is whatever the getter returns when play begins, not the value at this call.
    Tween ToValue(float to, float duration) {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, to, duration);
    }
    // Moves scaled and real time by the same amount, so a tween behaves alike here whichever of
    // the two it follows.
    void Advance(float seconds) { tweens.Update(seconds, seconds); }

    TweenManager tweens;
    float value = 0.0f;
};

TEST_F(TweenManagerTest, PlaysToTargetThenCompletesOnce) {
    int completed = 0;
    int updates = 0;
    Tween t = ToValue(8.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completed; });

    // A quarter of the one-second duration adds 8 * 0.25 = 2 per step.
    for (float expected : {2.0f, 4.0f, 6.0f}) {
        Advance(0.25f);
        EXPECT_FLOAT_EQ(value, expected);
        EXPECT_TRUE(t.IsActive());
    }
    // The fourth step reaches the full duration. The landing is compared exactly, because a
    // finished tween must sit on its target without rounding error, and this last step counts as
    // an update too.
    Advance(0.25f);
    EXPECT_EQ(value, 8.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, 4);

    Advance(1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, EasingShapesTheProgress) {
    // InQuad squares the progress: 0.5 * 0.5 = 0.25 of the way from 0 to 1.
    ToValue(1.0f, 1.0f).SetEase(Ease::InQuad);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenManagerTest, CurveEasingCanEndBackAtTheStart) {
    // A punch: out to the target and back, shaped by a curve over normalised time.
    const AnimationCurve punch{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
    value = 2.0f;
    // One second of two is t = 0.5, where the curve gives 1: 2 + 10 * 1 = 12. At t = 1 the curve
    // gives 0, so the tween finishes on its start value, not on its target.
    ToValue(12.0f, 2.0f).SetEase(punch);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(value, 12.0f);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenManagerTest, DelayHoldsThenStartsFromTheValueAtThatMoment) {
    value = 2.0f;
    Tween t = ToValue(10.0f, 1.0f).SetDelay(0.5f);
    Advance(0.25f);
    EXPECT_EQ(value, 2.0f);
    EXPECT_TRUE(t.IsActive());

    value = 4.0f;  // something else moved it during the delay
    // 0.25 s finishes the delay and the remaining 0.5 s already plays.
    Advance(0.75f);
    // The start is read when the delay ends, giving 4 + 6 * 0.5 = 7. Reading it when the tween was
    // created would give 2 + 8 * 0.5 = 6.
    EXPECT_FLOAT_EQ(value, 4.0f + 6.0f * 0.5f);
    Advance(0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenManagerTest, DelayIsWaitedOnceNotPerLoop) {
    ToValue(10.0f, 1.0f).SetDelay(1.0f).SetLoops(2);
    Advance(1.0f);
    // After the delay, 1.5 s covers one full play and half of the second, hence 5. A delay
    // repeated per loop would still be holding here.
    Advance(1.5f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenManagerTest, FromToNeedsNoGetterAndVectorsAndColoursInterpolate) {
    glm::vec3 position{0.0f};
    glm::vec4 colour{0.0f};
    glm::vec2 scale{1.0f};
    tweens.FromTo([&](glm::vec3 p) { position = p; }, glm::vec3{0, 0, 0}, glm::vec3{2, 4, -8},
                  1.0f);
    tweens.FromTo([&](glm::vec4 c) { colour = c; }, glm::vec4{1, 1, 1, 0}, glm::vec4{0, 0.5f, 1, 1},
                  1.0f);
    tweens.To([&] { return scale; }, [&](glm::vec2 s) { scale = s; }, glm::vec2{3, 5}, 1.0f);
    // Halfway, each component is the mean of its two ends, such as (1 + 0.5) / 2 = 0.75 for green.
    // These values are exact in binary, so plain equality works.
    Advance(0.5f);
    EXPECT_EQ(position, (glm::vec3{1, 2, -4}));
    EXPECT_EQ(colour, (glm::vec4{0.5f, 0.75f, 1, 0.5f}));
    EXPECT_EQ(scale, (glm::vec2{2, 3}));
}

// Step and total are separate so that a position can be reached in small steps or in one that
// crosses several loops. The active flag also decides how many completions are expected.
struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float step;   // the time is advanced in steps of this size ...
    float total;  // ... up to this
    float expected;
    bool active;
};

class TweenLoops : public TweenManagerTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, PositionAfterElapsedTime) {
    const LoopCase& c = GetParam();
    int completed = 0;
    Tween t = ToValue(10.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completed; });
    // The small slack keeps rounding in the running sum from adding one step too many.
    for (float elapsed = 0.0f; elapsed < c.total - 1e-4f; elapsed += c.step) Advance(c.step);
    EXPECT_NEAR(value, c.expected, 1e-3f);
    EXPECT_EQ(t.IsActive(), c.active);
    EXPECT_EQ(completed, c.active ? 0 : 1);
}

// Whole plays are counted off first, and the rest gives the position. 2.5 s of restart is two
// plays plus half of the third, so 5. Under yoyo, odd-numbered plays counted from zero run
// backwards: 101.25 s is a quarter into play 101, so 10 - 2.5 = 7.5.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(
        LoopCase{"restart second play", 2, LoopType::Restart, 0.25f, 1.25f, 2.5f, true},
        LoopCase{"restart ends on target", 2, LoopType::Restart, 0.25f, 2.0f, 10.0f, false},
        LoopCase{"restart in one big step", 3, LoopType::Restart, 2.5f, 2.5f, 5.0f, true},
        LoopCase{"yoyo goes back", 2, LoopType::Yoyo, 0.25f, 1.25f, 7.5f, true},
        LoopCase{"even yoyo ends at start", 2, LoopType::Yoyo, 0.25f, 2.0f, 0.0f, false},
        LoopCase{"odd yoyo ends at target", 3, LoopType::Yoyo, 0.5f, 3.0f, 10.0f, false},
        LoopCase{"yoyo overshooting the end", 2, LoopType::Yoyo, 5.0f, 5.0f, 0.0f, false},
        LoopCase{"zero loops plays once", 0, LoopType::Restart, 0.5f, 1.0f, 10.0f, false},
        LoopCase{"endless restart", -1, LoopType::Restart, 0.25f, 100.25f, 2.5f, true},
        LoopCase{"endless yoyo keeps direction", -1, LoopType::Yoyo, 0.25f, 101.25f, 7.5f, true}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameter names, so "yoyo goes back" becomes
        // "yoyo_goes_back".
        std::string name = info.param.name;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(TweenManagerTest, KillWithoutCompleteJustStops) {
    int completed = 0;
    Tween t = ToValue(10.0f, 1.0f).OnComplete([&] { ++completed; });
    Advance(0.5f);
    t.Kill();
    Advance(0.5f);
    // The value stays where the kill found it, halfway, instead of jumping to the target.
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completed, 0);
}

struct KillCompleteCase {
    const char* name;
    float delay;
    int loops;
    LoopType type;
    float expected;
};

class TweenKillComplete : public TweenManagerTest,
                          public ::testing::WithParamInterface<KillCompleteCase> {};

TEST_P(TweenKillComplete, JumpsToTheEndAndFiresOnce) {
    const KillCompleteCase& c = GetParam();
    // A start other than zero tells a return to the start value apart from a value that was never
    // written.
    value = 1.0f;
    int completed = 0;
    Tween t = ToValue(10.0f, 1.0f).SetDelay(c.delay).SetLoops(c.loops, c.type).OnComplete([&] {
        ++completed;
    });
    Advance(0.25f);
    t.Kill(true);
    // The second kill finds the tween already ended and must neither move the value nor fire the
    // callback again.
    t.Kill(true);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

// The jump goes to where the last loop would have ended: two yoyo plays finish back at the start,
// 1. An endless tween has no last loop and goes to its target.
INSTANTIATE_TEST_SUITE_P(
    KillComplete, TweenKillComplete,
    ::testing::Values(KillCompleteCase{"playing", 0.0f, 1, LoopType::Restart, 10.0f},
                      // The start value is read even though it never played.
                      KillCompleteCase{"in delay, even yoyo", 5.0f, 2, LoopType::Yoyo, 1.0f},
                      KillCompleteCase{"endless", 0.0f, -1, LoopType::Yoyo, 10.0f}));

TEST_F(TweenManagerTest, UnscaledTweensPlayWhileTimeIsStopped) {
    float ui = 0.0f;
    Tween game = ToValue(10.0f, 1.0f);
    Tween menu =
        tweens.To([&] { return ui; }, [&](float v) { ui = v; }, 10.0f, 1.0f).SetIgnoreTimeScale();
    // The game's time scale set to ~0: scaled time does not move, real time does.
    tweens.Update(0.0f, 0.5f);
    // Real time now totals 0.75 s, so the menu value is 10 * 0.75 = 7.5 while the game tween has
    // not moved.
    tweens.Update(0.0f, 0.25f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(ui, 7.5f);
    EXPECT_TRUE(game.IsActive());

    // The reverse case: real time stands still, and the unscaled tween must ignore the scaled
    // step.
    tweens.Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_FLOAT_EQ(ui, 7.5f);
}

TEST_F(TweenManagerTest, KillByTargetKillsOnlyThatTargetsTweens) {
    // These two ints serve only as distinct addresses to tag tweens with; their values are not
    // read.
    int a = 0;
    int b = 0;
    float other = 0.0f;
    ToValue(10.0f, 1.0f).SetTarget(&a);
    ToValue(10.0f, 1.0f).SetTarget(&a).SetDelay(3.0f);
    Tween kept =
        tweens.To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f).SetTarget(&b);
    EXPECT_TRUE(tweens.IsTweening(&a));

    // The count includes the second tween, although it is still waiting out its delay.
    EXPECT_EQ(tweens.Kill(&a), 2);
    EXPECT_FALSE(tweens.IsTweening(&a));
    EXPECT_TRUE(tweens.IsTweening(&b));
    Advance(0.5f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FLOAT_EQ(other, 5.0f);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(tweens.Kill(&a), 0);
}

TEST_F(TweenManagerTest, ZeroDurationLandsOnTheTargetInTheFirstUpdate) {
    int completed = 0;
    ToValue(3.0f, 0.0f).OnComplete([&] { ++completed; });
    // Even a step of zero seconds finishes it, so no time has to pass for an instant tween to land
    // and complete.
    tweens.Update(0.0f, 0.0f);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenManagerTest, TweenStartedFromOnCompletePlaysFromTheNextUpdate) {
    Tween second;
    // The new tween is added while the manager is in the middle of an update. It must not receive
    // that same step, so value is still exactly 10 afterwards, and half of the next second brings
    // it to 15.
    ToValue(10.0f, 0.5f).OnComplete([&] { second = ToValue(20.0f, 1.0f); });
    Advance(0.5f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(value, 15.0f);
}

TEST_F(TweenManagerTest, TweenKilledByAnEarlierCallbackDoesNotPlayThatUpdate) {
    float other = 0.0f;
    Tween victim;
    // Started first, so that its callback runs before the victim's turn in the same update.
    // Without the kill taking effect at once, the victim would reach 5.
    ToValue(10.0f, 0.5f).OnComplete([&] { victim.Kill(); });
    victim = tweens.To([&] { return other; }, [&](float v) { other = v; }, 10.0f, 1.0f);
    Advance(0.5f);
    EXPECT_EQ(other, 0.0f);
    EXPECT_FALSE(victim.IsActive());
}

TEST_F(TweenManagerTest, CompletingEverythingFromACallbackFiresEachOnce) {
    int completions = 0;
    float other = 0.0f;
    // KillAll runs while this tween is itself completing, so it must not fire this callback a
    // second time. It also completes the other tween, whose callback starts one more; that new
    // tween has to survive the kill, which is why one stays active.
    ToValue(10.0f, 0.5f).OnComplete([&] {
        ++completions;
        tweens.KillAll(true);
    });
    tweens.To([&] { return other; }, [&](float v) { other = v; }, 4.0f, 5.0f).OnComplete([&] {
        ++completions;
        // Chains a follow-up from inside the kill.
        ToValue(0.0f, 1.0f);
    });
    Advance(0.5f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(other, 4.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1u);
    Advance(1.0f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenManagerTest, TweenCanKillItselfFromItsUpdateCallback) {
    Tween t;
    int completed = 0;
    // The callback captures the handle by reference, so it sees the handle assigned here by the
    // time the first update runs. That update still writes 2.5 before the kill.
    t = ToValue(10.0f, 1.0f).OnUpdate([&] { t.Kill(); }).OnComplete([&] { ++completed; });
    Advance(0.25f);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenManagerTest, HandleOutlivingItsTweenAndManagerIsHarmless) {
    Tween t;
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    {
        TweenManager local;
        t = local.FromTo([](float) {}, 0.0f, 1.0f, 1.0f);
        EXPECT_TRUE(t.IsActive());
    }
    // The manager is gone, yet the handle must answer without touching it. The chained setters
    // below have nothing to act on, and the callback would fail the test if it ran.
    EXPECT_FALSE(t.IsActive());
    t.SetDelay(1.0f).SetEase(Ease::OutBack).OnComplete([] { FAIL(); }).Kill(true);
}

TEST_F(TweenManagerTest, BadArgumentsAreLoggedAndRefused) {
    fw::testing::LogCapture log;

    Tween noSetter = tweens.To<float>([] { return 1.0f; }, nullptr, 1.0f, 1.0f);
    Tween noGetter = tweens.To<float>(
        nullptr, [](float) {}, 1.0f, 1.0f);
    Tween negative = ToValue(5.0f, -2.0f);
    tweens.Update(-1.0f, 0.0f);

    EXPECT_FALSE(noSetter.IsActive());
    EXPECT_FALSE(noGetter.IsActive());
    // A negative duration plays as an instant one.
    EXPECT_EQ(value, 5.0f);
    EXPECT_FALSE(negative.IsActive());
    // One line each for the missing setter, the missing getter, the negative duration and the
    // negative time step. The update with the negative step still lands the instant tween.
    EXPECT_EQ(log.lines().size(), 4u);
}

}  // namespace
}  // namespace fw::tween
