#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace fw::tween {
namespace {

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseAtKnownPoints : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseAtKnownPoints, MatchesPennerValue) {
    const EasePoint& p = GetParam();
    EXPECT_NEAR(Evaluate(p.ease, p.t), p.expected, 1e-5f)
        << "ease " << static_cast<int>(p.ease) << " at t=" << p.t;
}

const float kHalfSqrt2 = std::numbers::sqrt2_v<float> / 2.0f;

// Values at the midpoint worked out by hand from the published formulas.
INSTANTIATE_TEST_SUITE_P(
    Midpoints, EaseAtKnownPoints,
    ::testing::Values(
        EasePoint{Ease::Linear, 0.5f, 0.5f}, EasePoint{Ease::InSine, 0.5f, 1.0f - kHalfSqrt2},
        EasePoint{Ease::OutSine, 0.5f, kHalfSqrt2}, EasePoint{Ease::InOutSine, 0.5f, 0.5f},
        EasePoint{Ease::InQuad, 0.5f, 0.25f}, EasePoint{Ease::OutQuad, 0.5f, 0.75f},
        EasePoint{Ease::InOutQuad, 0.5f, 0.5f}, EasePoint{Ease::InCubic, 0.5f, 0.125f},
        EasePoint{Ease::OutCubic, 0.5f, 0.875f}, EasePoint{Ease::InOutCubic, 0.5f, 0.5f},
        EasePoint{Ease::InQuart, 0.5f, 0.0625f}, EasePoint{Ease::OutQuart, 0.5f, 0.9375f},
        EasePoint{Ease::InOutQuart, 0.5f, 0.5f},
        // 2.70158 / 8 - 1.70158 / 4
        EasePoint{Ease::InBack, 0.5f, -0.0876975f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
        EasePoint{Ease::InOutBack, 0.5f, 0.5f},
        // -2^-5 * sin(-5.75 * 2pi/3) = -1/32 * 0.5
        EasePoint{Ease::InElastic, 0.5f, -0.015625f}, EasePoint{Ease::OutElastic, 0.5f, 1.015625f},
        EasePoint{Ease::InOutElastic, 0.5f, 0.5f},
        // 7.5625 * (0.5 - 1.5/2.75)^2 + 0.75
        EasePoint{Ease::InBounce, 0.5f, 0.234375f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
        EasePoint{Ease::InOutBounce, 0.5f, 0.5f},
        // The overshoot constant was chosen for a 10% dip at the curve's lowest point.
        EasePoint{Ease::InBack, 2.0f * 1.70158f / (3.0f * 2.70158f), -0.1000041f},
        // Bounce touches 1 exactly where its first arc lands.
        EasePoint{Ease::OutBounce, 1.0f / 2.75f, 1.0f}));

constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,      Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic,
    Ease::InQuart,   Ease::OutQuart,    Ease::InOutQuart, Ease::InBack,       Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce,
};

TEST(Ease, EveryFamilyStartsAtZeroEndsAtOneAndClampsOutside) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        EXPECT_EQ(Evaluate(e, std::nanf("")), 0.0f);
    }
}

struct Family {
    Ease in, out, inOut;
    bool inOutIsHalves;  // back and elastic use their own in-out constants
};

constexpr Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
};

// Out is In mirrored through the centre, and In-Out is In then Out at half size: a wrong sign or
// a swapped branch in any family breaks one of these.
TEST(Ease, OutMirrorsInAndInOutJoinsHalves) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(static_cast<int>(f.in));
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f) << t;
            if (!f.inOutIsHalves) continue;
            if (t < 0.5f) {
                EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2.0f * t) / 2.0f, 1e-5f) << t;
            } else {
                EXPECT_NEAR(Evaluate(f.inOut, t), 0.5f + Evaluate(f.out, 2.0f * t - 1.0f) / 2.0f,
                            1e-5f)
                    << t;
            }
        }
    }
}

TEST(Ease, InOutBackAndElasticArePointSymmetric) {
    for (Ease e : {Ease::InOutBack, Ease::InOutElastic}) {
        for (float t : {0.1f, 0.2f, 0.35f}) {
            EXPECT_NEAR(Evaluate(e, t), 1.0f - Evaluate(e, 1.0f - t), 1e-5f) << t;
        }
    }
    // The in-out back dips below zero in its first half.
    EXPECT_LT(Evaluate(Ease::InOutBack, 0.1f), 0.0f);
}

}  // namespace
}  // namespace fw::tween
