// Time, fixed steps and routines.
#include "platform/time.h"
#include "testkit/engine_fixture.h"

namespace fw::engine {
namespace {

// The tests advance frames and count what ran, to check the clock, the fixed steps and the
// routines. One behaviour counts its fixed updates, while another lets its routines write into a
// trace shared by the routine tests, whose order and length show how far they got. The trace
// outlives a single test, so the routine fixture clears it in SetUp.
class FixedCounter : public Behaviour {
public:
    int fixed = 0;
    float lastFixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        lastFixedDelta = Time::deltaTime();
    }
};

class TimeTest : public testing::EngineTest {};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    auto* c = Make()->AddComponent<FixedCounter>();
    Frames(60);  // one second at 60 frames: 50 steps of 0.02 s
    EXPECT_EQ(c->fixed, 50);
    EXPECT_FLOAT_EQ(c->lastFixedDelta, 0.02f) << "deltaTime inside FixedUpdate is the step";
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    Time::SetTimeScale(0);
    Frames(60);
    EXPECT_EQ(c->fixed, 50) << "time scale 0 pauses the fixed steps";
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    // Sixty frames at scale 1 and sixty at scale 0 make 2 s of real time but only 1 s of game
    // time.
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4f);
    Time::SetTimeScale(2);
    Frames(30);
    // Thirty frames are 0.5 s of real time, which scale 2 turns into 1 s of game time: 50 more
    // steps.
    EXPECT_EQ(c->fixed, 100);
    testing::LogCapture log;
    Time::SetTimeScale(-1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
    EXPECT_TRUE(log.Contains("refused"));
}

TEST_F(TimeTest, MaximumFrameTimeBoundsALongStall) {
    auto* c = Make()->AddComponent<FixedCounter>();
    Time::SetMaximumDeltaTime(0.1f);
    face->SetFrameTime(5.0);  // a five-second stall
    Frames(1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    // The stall is cut from 5 s to 0.1 s, and 0.1 / 0.02 gives 5 steps instead of 250.
    EXPECT_EQ(c->fixed, 5);
    EXPECT_EQ(Time::frameCount(), 1);
}

TEST_F(TimeTest, FixedStepLengthIsSettable) {
    auto* c = Make()->AddComponent<FixedCounter>();
    Time::SetFixedDeltaTime(0.01f);
    Frames(60);
    // One second in steps of 0.01 s makes 100; the tolerance of one step allows for rounding in
    // the summed time.
    EXPECT_NEAR(c->fixed, 100, 1);
}

std::vector<std::string> trace;

class Flasher : public Behaviour {
public:
    // A negative value means the wait has not ended yet.
    float resumedAtReal = -1;
    bool nestedDone = false;
    Routine Wait07() {
        trace.push_back("begin");
        co_await WaitSeconds(0.7f);
        resumedAtReal = Time::unscaledTime();
        trace.push_back("after 0.7");
    }
    Routine Nested() {
        co_await Inner();
        nestedDone = true;
        trace.push_back("outer end");
    }
    Routine Inner() {
        trace.push_back("inner start");
        co_await NextFrame();
        trace.push_back("inner end");
    }
    // Ticks once at the start and once per frame after that, so the trace length tells how many
    // frames it lived.
    Routine Forever() {
        for (;;) {
            trace.push_back("tick");
            co_await NextFrame();
        }
    }
};

class RoutineTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        trace.clear();
    }
};

TEST_F(RoutineTest, WaitIsInGameTime) {
    auto* f = Make()->AddComponent<Flasher>();
    Time::SetTimeScale(0.5f);
    f->StartCoroutine(f->Wait07());
    EXPECT_EQ(trace, (std::vector<std::string>{"begin"})) << "runs at once to its first wait";
    Frames(83);
    EXPECT_LT(f->resumedAtReal, 0) << "not yet: 83 frames are 0.69 s of game time";
    // The 84th frame brings 1.4 s of real time, which is 0.7 s at half speed.
    Frames(1);
    EXPECT_NEAR(f->resumedAtReal, 1.4f, 1e-3f) << "0.7 s of game time at half speed";
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToTheEnd) {
    auto* f = Make()->AddComponent<Flasher>();
    f->StartCoroutine(f->Nested());
    EXPECT_EQ(trace, (std::vector<std::string>{"inner start"}));
    // One frame is enough for both ends, because the awaiting routine resumes in the same frame in
    // which the inner one finishes.
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"inner start", "inner end", "outer end"}));
    EXPECT_TRUE(f->nestedDone);
}

TEST_F(RoutineTest, RoutinesStopWithTheirBehaviour) {
    struct Case {
        const char* what;
        std::function<void(GameObject*, Flasher*)> stop;
        std::size_t ticks;  // a destroy lands at the end of its frame: one more tick
    };
    const Case cases[] = {
        {"disabled", [](GameObject*, Flasher* f) { f->SetEnabled(false); }, 3},
        {"object deactivated", [](GameObject* g, Flasher*) { g->SetActive(false); }, 3},
        {"destroyed", [](GameObject* g, Flasher*) { Object::Destroy(g); }, 4},
        {"stopped all", [](GameObject*, Flasher* f) { f->StopAllCoroutines(); }, 3},
    };
    for (auto& c : cases) {
        // Objects of earlier cases may still be in the scene, but their stopped routines add
        // nothing to the new count.
        trace.clear();
        GameObject* go = Make();
        auto* f = go->AddComponent<Flasher>();
        f->StartCoroutine(f->Forever());
        Frames(2);
        EXPECT_EQ(trace.size(), 3u) << c.what;
        c.stop(go, f);
        Frames(3);
        // A routine that survived its stop would have reached six ticks by now.
        EXPECT_EQ(trace.size(), c.ticks) << c.what;
    }
}

TEST_F(RoutineTest, StopByHandleLeavesOthersRunning) {
    auto* f = Make()->AddComponent<Flasher>();
    RoutineHandle a = f->StartCoroutine(f->Forever());
    f->StartCoroutine(f->Forever());
    Frames(1);
    trace.clear();
    f->StopCoroutine(a);
    Frames(2);
    // Two frames bring two ticks from the one routine left; with both running there would be four.
    EXPECT_EQ(trace.size(), 2u);
    f->StopCoroutine(a);  // harmless a second time
}

}  // namespace
}  // namespace fw::engine
