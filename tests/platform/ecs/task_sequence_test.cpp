/*
 * Tests a queue of delays, actions, waits and repeats that advances when Update hands it a time
 * step. One Update runs as many steps as its time allows, and time left over from a delay counts
 * towards the next, while time left at a wait is lost. The callbacks capture local variables by
 * reference, so those are declared before the sequence that uses them. The steps are mostly binary
 * fractions, which lets delays end exactly on a frame.
 */
#include "platform/ecs/task_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fw::ecs {
namespace {

struct StepCase {
    float step;
    int firstFrame;   // the frame (1-based) in which the first action fires
    int secondFrame;  // ... and the second
};

class DelaysAddUp : public ::testing::TestWithParam<StepCase> {};

// 0.5 s, an action, 0.5 s, an action: the second action falls due at exactly 1 s, whatever
// the frame length, because the time a delay overshoots flows on into the next one.
TEST_P(DelaysAddUp, SecondActionAtTheSumOfDelays) {
    const StepCase& c = GetParam();
    int frame = 0;
    int first = 0;
    int second = 0;
    TaskSequence seq;
    seq.Delay(0.5f).Do([&] { first = frame; }).Delay(0.5f).Do([&] { second = frame; });
    // The frame limit ends the loop if the sequence never finishes, so the test fails instead of
    // hanging.
    while (!seq.IsDone() && frame < 100) {
        ++frame;
        seq.Update(c.step);
    }
    EXPECT_EQ(first, c.firstFrame);
    EXPECT_EQ(second, c.secondFrame);
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, DelaysAddUp,
                         ::testing::Values(StepCase{0.125f, 4, 8}, StepCase{0.3f, 2, 4},
                                           StepCase{0.75f, 1, 2}, StepCase{1.5f, 1, 1}));

TEST(TaskSequence, WaitHoldsUntilThePredicateThenDropsTheFramesLeftover) {
    bool ready = false;
    std::vector<std::string> log;
    TaskSequence seq;
    seq.Delay(0.25f)
        .WaitUntil([&] { return ready; })
        .Do([&] { log.push_back("go"); })
        .Delay(0.5f)
        .Do([&] { log.push_back("done"); });

    for (int i = 0; i < 5; ++i) seq.Update(0.5f);
    EXPECT_TRUE(log.empty());

    ready = true;
    seq.Update(0.375f);  // the wait passes; the 0.375 s were spent waiting, not delaying
    EXPECT_EQ(log, (std::vector<std::string>{"go"}));
    // Had the earlier 0.375 been kept, the sum would be 0.75 and the delay over. Counted from here
    // it lacks 0.125.
    seq.Update(0.375f);
    EXPECT_EQ(log.size(), 1u);
    seq.Update(0.125f);
    EXPECT_EQ(log, (std::vector<std::string>{"go", "done"}));
    EXPECT_TRUE(seq.IsDone());
}

TEST(TaskSequence, RepeatRunsItsBodyTheGivenTimesThenGoesOn) {
    int blinks = 0;
    bool after = false;
    TaskSequence seq;
    seq.Repeat(3, [&](TaskSequence& s) { s.Do([&] { ++blinks; }).Delay(0.5f); }).Do([&] {
        after = true;
    });

    seq.Update(0.125f);
    EXPECT_EQ(blinks, 1);
    seq.Update(0.5f);
    EXPECT_EQ(blinks, 2);
    EXPECT_FALSE(after);
    // The second delay already holds 0.125, so it takes 0.375 of this step. The third pass uses
    // 0.5 of the remaining 0.625.
    seq.Update(1.0f);  // ends the second pass and runs the whole third one
    EXPECT_EQ(blinks, 3);
    EXPECT_TRUE(after);
    seq.Update(5.0f);
    EXPECT_EQ(blinks, 3);
}

TEST(TaskSequence, EndlessInstantRepeatRunsOncePerUpdate) {
    int ticks = 0;
    TaskSequence seq;
    // The body takes no time, so without a limit of one pass per call Update would never return.
    seq.Repeat(-1, [&](TaskSequence& s) { s.Do([&] { ++ticks; }); });
    for (int i = 0; i < 3; ++i) seq.Update(0.1f);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(seq.IsDone());
}

TEST(TaskSequence, RepeatWithAWaitInsideResumesWhereItStood) {
    int passes = 0;
    bool open = false;
    TaskSequence seq;
    seq.Repeat(2, [&](TaskSequence& s) {
        s.WaitUntil([&] { return open; }).Do([&] {
            ++passes;
            open = false;
        });
    });
    seq.Update(0.1f);
    EXPECT_EQ(passes, 0);
    open = true;
    seq.Update(0.1f);
    // The action closed the gate again, so the second pass is held at its wait.
    EXPECT_EQ(passes, 1);
    seq.Update(0.1f);
    EXPECT_EQ(passes, 1);
    open = true;
    seq.Update(0.1f);
    EXPECT_EQ(passes, 2);
    EXPECT_TRUE(seq.IsDone());
}

TEST(TaskSequence, StepsAddedByAnActionGoToTheEnd) {
    std::vector<std::string> order;
    TaskSequence seq;
    seq.Do([&] {
           order.push_back("a");
           seq.Do([&] { order.push_back("appended"); });
       })
        .Do([&] { order.push_back("b"); });
    // Zero time is enough for actions, and the step appended during this call still runs within
    // it.
    seq.Update(0.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "appended"}));
}

TEST(TaskSequence, ClearStopsEverythingEvenFromInsideAStep) {
    bool ran = false;
    TaskSequence seq;
    seq.Do([&] { seq.Clear(); }).Do([&] { ran = true; });
    seq.Update(0.1f);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(seq.IsDone());

    seq.Repeat(-1,
               [&](TaskSequence& s) {
                   s.WaitUntil([&] {
                       // This clears the outer sequence while its own Update is evaluating the
                       // predicate. The true returned afterwards must not lead to another pass or
                       // to the action behind the repeat.
                       seq.Clear();
                       return true;
                   });
               })
        .Do([&] { ran = true; });
    seq.Update(0.1f);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(seq.IsDone());

    seq.Delay(1.0f).Do([&] { ran = true; });
    seq.Clear();
    seq.Update(2.0f);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace fw::ecs
