#include "platform/tween/animation_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "testkit/engine_fixture.h"

namespace fw::tween {
namespace {

struct CurvePoint {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

class CurveEvaluation : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(CurveEvaluation, GivesKnownValue) {
    const CurvePoint& p = GetParam();
    EXPECT_NEAR(p.curve.Evaluate(p.time), p.expected, 1e-5f) << p.name << " at " << p.time;
}

const AnimationCurve kLine = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
const AnimationCurve kFlat = AnimationCurve::EaseInOut(1.0f, 10.0f, 3.0f, 20.0f);
// Given out of order on purpose: keys are kept sorted by time.
const AnimationCurve kHill{{2.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}};
const float kInf = std::numeric_limits<float>::infinity();
const AnimationCurve kStep{{0.0f, 1.0f, 0.0f, kInf}, {1.0f, 5.0f, 0.0f, 0.0f}};

INSTANTIATE_TEST_SUITE_P(
    Curves, CurveEvaluation,
    ::testing::Values(
        // Hermite with tangents equal to the chord's slope reproduces the straight line.
        CurvePoint{"line", kLine, 0.5f, 1.0f}, CurvePoint{"line", kLine, 1.0f, 2.0f},
        CurvePoint{"line", kLine, 1.5f, 3.0f},
        // Flat tangents give the smoothstep 3s^2 - 2s^3 across the segment.
        CurvePoint{"flat", kFlat, 2.0f, 15.0f}, CurvePoint{"flat", kFlat, 1.5f, 11.5625f},
        CurvePoint{"flat", kFlat, 2.5f, 18.4375f},
        // Outside the keys the curve holds its end values.
        CurvePoint{"flat", kFlat, 0.0f, 10.0f}, CurvePoint{"flat", kFlat, -100.0f, 10.0f},
        CurvePoint{"flat", kFlat, 3.0f, 20.0f}, CurvePoint{"flat", kFlat, 50.0f, 20.0f},
        CurvePoint{"flat", kFlat, std::nanf(""), 10.0f},
        // Each time falls in its own segment.
        CurvePoint{"hill", kHill, 0.5f, 0.5f}, CurvePoint{"hill", kHill, 1.0f, 1.0f},
        CurvePoint{"hill", kHill, 1.25f, 0.84375f},
        // An infinite tangent holds the left key until the next key.
        CurvePoint{"step", kStep, 0.99f, 1.0f}, CurvePoint{"step", kStep, 1.0f, 5.0f},
        CurvePoint{"constant", AnimationCurve::Constant(0.0f, 1.0f, 7.0f), 0.3f, 7.0f},
        CurvePoint{"single key", AnimationCurve{{4.0f, 3.0f, 1.0f, 1.0f}}, 9.0f, 3.0f},
        CurvePoint{"empty", AnimationCurve{}, 0.5f, 0.0f}));

// Tangents are slopes per second: over a 10 s segment the curve must leave its first key at the
// given slope, not at a tenth of it.
TEST(AnimationCurve, LeavesAndEntersKeysAtTheirTangentSlopes) {
    const AnimationCurve curve{{0.0f, 0.0f, 0.0f, 3.0f}, {10.0f, 5.0f, -2.0f, 0.0f}};
    const float h = 1e-3f;
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0.0f)) / h, 3.0f, 1e-2f);
    EXPECT_NEAR((curve.Evaluate(10.0f) - curve.Evaluate(10.0f - h)) / h, -2.0f, 1e-2f);
}

TEST(AnimationCurve, AddKeyKeepsOrderAndRefusesATakenTime) {
    fw::testing::LogCapture log;

    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 1.0f), 0);
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(2.0f, 2.0f), 2);
    EXPECT_EQ(curve.AddKey(1.0f, 9.0f), -1);
    EXPECT_EQ(curve.AddKey(kInf, 9.0f), -1);
    curve.RemoveKey(7);

    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[1].value, 1.0f);
    EXPECT_EQ(log.lines().size(), 3u);

    curve.RemoveKey(2);
    EXPECT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve.Evaluate(5.0f), 1.0f);
}

}  // namespace
}  // namespace fw::tween
