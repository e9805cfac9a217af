#include "screens/rewards/coins_container.h"

#include <gtest/gtest.h>

#include <vector>

namespace fw {
namespace {

struct Rolled {
    CoinsContainer coins{10.0f};
    std::vector<int> shown;
    Rolled() {
        coins.OnChangeDisplay([this](int v) { shown.push_back(v); });
    }
    // Frames of 1/60 s until the roll stops; the count of frames it took.
    int RollOut(int limit = 1000) {
        int frames = 0;
        while (coins.IsAnimate() && frames < limit) {
            coins.Execute(1.0f / 60.0f);
            ++frames;
        }
        return frames;
    }
};

TEST(CoinsContainer, SetValueJumpsAndReportsOnce) {
    Rolled r;
    r.coins.SetValue(1234.4f);
    EXPECT_EQ(r.shown, std::vector<int>{1234});
    EXPECT_FALSE(r.coins.IsAnimate());
    r.coins.Execute(0.1f);
    EXPECT_EQ(r.shown.size(), 1u);
}

TEST(CoinsContainer, RollsTowardsTheTargetAndSnapsWithinATenth) {
    Rolled r;
    r.coins.SetValue(0.0f);
    r.coins.AnimateTo(500.0f);
    const int frames = r.RollOut();
    // Speed 10 closes a sixth of the gap per 60 Hz frame: 500 → within 0.1 in about 47 frames.
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 70);
    EXPECT_EQ(r.shown.back(), 500);
    EXPECT_FLOAT_EQ(r.coins.DisplayValue(), 500.0f);
    for (size_t i = 1; i < r.shown.size(); ++i) EXPECT_GE(r.shown[i], r.shown[i - 1]);
}

TEST(CoinsContainer, RollsDownAndAFrameLongerThanTheGapLandsAtOnce) {
    Rolled r;
    r.coins.SetValue(300.0f);
    r.coins.AnimateTo(0.0f);
    r.coins.Execute(0.5f);  // speed × time above 1: the whole gap in one frame
    EXPECT_EQ(r.shown.back(), 0);
    EXPECT_FALSE(r.coins.IsAnimate());
}

TEST(CoinsContainer, ReleaseStopsReporting) {
    Rolled r;
    r.coins.SetValue(10.0f);
    r.coins.AnimateTo(20.0f);
    r.coins.Release();
    r.coins.Execute(0.1f);
    EXPECT_EQ(r.shown.size(), 1u);
}

}  // namespace
}  // namespace fw
