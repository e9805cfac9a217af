/*
 * Checks calls that run once after a delay. Add returns a handle, Advance moves time on and runs
 * what has come due, and the handle can tell whether its call is pending or cancel it. The last
 * test goes through Engine, where Update moves the time and FixedUpdate does not.
 */
#include "platform/ecs/delayed_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ecs/engine.h"

namespace fw::ecs {
namespace {

TEST(DelayedCalls, RunsOnceWhenItsTimeHasPassed) {
    DelayedCalls calls;
    int ran = 0;
    DelayedCall call = calls.Add(1.0f, [&] { ++ran; });
    calls.Advance(0.5f);
    calls.Advance(0.25f);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(call.IsPending());
    // 0.5 + 0.25 + 0.25 reaches exactly 1.0, as these fractions have no rounding error in binary.
    // A call is thus due when its time is reached, not only when it is exceeded.
    calls.Advance(0.25f);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(call.IsPending());
    calls.Advance(5.0f);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(calls.PendingCount(), 0u);
}

TEST(DelayedCalls, CancelledCallNeverRuns) {
    DelayedCalls calls;
    int ran = 0;
    DelayedCall call = calls.Add(0.5f, [&] { ++ran; });
    calls.Advance(0.25f);
    call.Cancel();
    EXPECT_FALSE(call.IsPending());
    calls.Advance(1.0f);
    EXPECT_EQ(ran, 0);
    call.Cancel();  // harmless afterwards
    // A handle that never belonged to a call may be cancelled too.
    DelayedCall{}.Cancel();
}

TEST(DelayedCalls, DueCallsRunInDueOrderAndMayCancelEachOther) {
    DelayedCalls calls;
    std::vector<std::string> order;
    // Declared before the calls because the early one captures it by reference; it gets its value
    // only further down.
    DelayedCall victim;
    calls.Add(0.5f, [&] { order.push_back("late"); });
    calls.Add(0.125f, [&] {
        order.push_back("early");
        victim.Cancel();
    });
    victim = calls.Add(0.25f, [&] { order.push_back("victim"); });
    // All three are due in this one step. They run by delay, not by order of adding, so the 0.125
    // call cancels the 0.25 one before its turn.
    calls.Advance(1.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late"}));
}

TEST(DelayedCalls, CallMadeFromACallWaitsForTheNextAdvance) {
    DelayedCalls calls;
    int chained = 0;
    // Even with no delay the inner call has to wait, so a call that keeps adding itself cannot
    // hold Advance in an endless loop.
    calls.Add(0.0f, [&] { calls.Add(0.0f, [&] { ++chained; }); });
    calls.Advance(0.1f);
    EXPECT_EQ(chained, 0);
    EXPECT_EQ(calls.PendingCount(), 1u);
    calls.Advance(0.0f);
    EXPECT_EQ(chained, 1);
}

TEST(DelayedCalls, EngineCountsThemDownOnFramesNotPhysicsSteps) {
    Engine engine;
    int ran = 0;
    DelayedCall call = engine.CallDelayed(0.25f, [&] { ++ran; });
    // Twenty steps of 0.02 make 0.4 seconds, well past the delay of 0.25.
    for (int i = 0; i < 20; ++i) engine.FixedUpdate(0.02f);
    EXPECT_EQ(ran, 0);
    engine.Update(0.25f);
    EXPECT_EQ(ran, 1);

    engine.CallDelayed(0.25f, [&] { ++ran; }).Cancel();
    engine.Update(1.0f);
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace fw::ecs
