// The reward pieces of the result screens: the falling multiplier's rhythm and floor, and the
// coin bursts of the real flying-coins screen in the main scene (how many coins fly, the pool
// that grows and keeps what it made, the completion that runs once when the last coin lands).
#include "screens/results/debreifing_controller.h"
#include "screens/rewards/flying_coins_controller.h"
#include "screens/rewards/increase_counter.h"
#include "testkit/startup_fixture.h"

#include "platform/game_object.h"
#include "platform/ui/label.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace fw {
namespace {

using ::testing::ElementsAreArray;

// Time in these tests passes through direct calls to Tick, with no engine frames, so step times
// can be compared exactly.
class IncreaseCounterTest : public testing::EngineTest {
protected:
    // The counter is returned without a reset, so a test can set min first and then call
    // ResetCounter.
    IncreaseCounter* MakeCounter() {
        auto* go = Make("Counter");
        auto* counter = go->AddComponent<IncreaseCounter>();
        for (int i = 0; i < 3; ++i)
            counter->labels.emplace_back(Make("x", go->transform())->AddComponent<ui::Label>());
        return counter;
    }
    // The values raised while the counter runs `seconds` in frames of 1/16 s (exact in binary,
    // so the steps fall on whole frames), with the time of each step.
    static std::vector<std::pair<float, int>> Run(IncreaseCounter& counter, float seconds) {
        std::vector<std::pair<float, int>> steps;
        float now = 0.0f;
        // The subscription ends with this call, so a later Run on the same counter does not write
        // into a list that is gone.
        engine::ScopedConnection c =
            counter.EventChanged.Add([&](void*, const int& v) { steps.emplace_back(now, v); });
        // The cast drops a part frame: 1.6 s gives 25 ticks, or 1.5625 s. The clock moves before
        // Tick, so a step is stamped with the end of its frame.
        for (int i = 0; i < static_cast<int>(seconds * 16.0f); ++i) {
            now += 0.0625f;
            counter.Tick(0.0625f);
        }
        return steps;
    }
};

TEST_F(IncreaseCounterTest, FallsFromFiveToItsFloorOneSecondApartFirstStepAfterOneAndAHalf) {
    struct Case {
        int min;
        std::vector<std::pair<float, int>> steps;
    };
    const Case cases[] = {
        {0, {{1.5f, 4}, {2.5f, 3}, {3.5f, 2}, {4.5f, 1}, {5.5f, 0}}},
        {3, {{1.5f, 4}, {2.5f, 3}}},
    };
    for (const Case& c : cases) {
        IncreaseCounter* counter = MakeCounter();
        counter->min = c.min;
        counter->ResetCounter();
        EXPECT_EQ(counter->Value(), 5);
        EXPECT_EQ(counter->labels[0]->Text(), "x5");
        // The whole list is compared over twelve seconds, so a further event at the floor would
        // fail: with min 3 nothing may follow the step at 2.5 s.
        EXPECT_THAT(Run(*counter, 12.0f), ElementsAreArray(c.steps)) << "min " << c.min;
        EXPECT_EQ(counter->Value(), c.min);
    }
}

TEST_F(IncreaseCounterTest, StoppedCounterHoldsItsValueAndAResetStartsOver) {
    IncreaseCounter* counter = MakeCounter();
    counter->ResetCounter();
    // Two seconds cover the step at 1.5 s but not the one at 2.5 s, so the counter is stopped at
    // 4.
    Run(*counter, 2.0f);
    counter->Stop();
    EXPECT_TRUE(Run(*counter, 5.0f).empty());
    EXPECT_EQ(counter->Value(), 4);
    counter->ResetCounter();
    EXPECT_EQ(counter->Value(), 5);
    // One step in 1.5625 s shows a fresh countdown. Had the old one gone on with half a second
    // left, steps at 0.5 s and 1.5 s would make two.
    EXPECT_EQ(Run(*counter, 1.6f).size(), 1u);
}

TEST(DebreifingCoins, FortyCoinsFlyForAnyRewardAndNoneForNothing) {
    // The number is flat, not scaled to the reward. A negative reward still gives forty; of these
    // cases only zero gives none.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 40}, {150, 40}, {99999, 40}, {-5, 40}};
    for (auto [reward, coins] : cases)
        EXPECT_EQ(DebreifingController::GetAmountOfCoinsByReward(reward), coins) << reward;
}

class FlyingCoinsTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        BootMainScene();
        flying = GetMenu()->GetController<FlyingCoinsController>();
        ASSERT_NE(flying, nullptr);
        spawnC = flying->EventCoinSpawn().Add([this](void*) { ++spawned; });
        collectC = flying->EventCoinCollect().Add([this](void*) { ++collected; });
    }
    // Frames until the burst has landed (at most 10 s).
    void Land() {
        // Running out of frames is not reported here; the callers' checks on collected and free
        // coins catch a burst that never lands.
        for (int i = 0; i < 600 && flying->SpawnCount() > 0; ++i) Frames(1);
    }
    FlyingCoinsController* flying = nullptr;
    int spawned = 0, collected = 0;
    engine::ScopedConnection spawnC, collectC;
};

TEST_F(FlyingCoinsTest, BurstFliesEveryCoinToTheBarAndCompletesOnceWhenTheLastLands) {
    const int pool = flying->PoolSize();
    EXPECT_GE(pool, 40);
    int completions = 0;
    flying->OnComplete([&] { ++completions; });
    flying->SpawnCoins(40, {0, -100, 0}, {300, 820, 0});
    EXPECT_EQ(flying->SpawnCount(), 40);
    // Three frames are too few for a coin to arrive, so collecting is counted at landing and not
    // at spawning.
    Frames(3);
    EXPECT_EQ(collected, 0);
    Land();
    EXPECT_EQ(spawned, 40);
    EXPECT_EQ(collected, 40);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(flying->FreeCount(), pool);
    // Half a second more would bring out a second completion.
    Frames(30);
    EXPECT_EQ(completions, 1);
}

TEST_F(FlyingCoinsTest, NoCoinsForNothing) {
    int completions = 0;
    flying->OnComplete([&] { ++completions; });
    flying->SpawnCoins(0, {0, 0, 0}, {300, 820, 0});
    Frames(60);
    EXPECT_EQ(spawned, 0);
    EXPECT_EQ(flying->SpawnCount(), 0);
    EXPECT_EQ(flying->FreeCount(), flying->PoolSize());
}

TEST_F(FlyingCoinsTest, PoolGrowsByTheFirstKindAndKeepsTheCoinsItMade) {
    const int pool = flying->PoolSize();
    flying->SpawnCoins(pool + 15, {0, 0, 0}, {300, 820, 0});
    // The pool grows inside SpawnCoins, before a frame has run: a pool of 40 asked for 55 coins
    // holds 55 at once. The later burst of 10 fits and adds none.
    EXPECT_EQ(flying->PoolSize(), pool + 15);
    Land();
    EXPECT_EQ(collected, pool + 15);
    flying->SpawnCoins(10, {0, 0, 0}, {300, 820, 0});
    EXPECT_EQ(flying->PoolSize(), pool + 15);
    Land();
    EXPECT_EQ(flying->FreeCount(), pool + 15);
}

}  // namespace
}  // namespace fw
