// The application drives its tweens every frame, in game time or in real time.
#include "platform/tween/tween_module.h"
#include "platform/time.h"
#include "testkit/engine_fixture.h"

namespace fw::tween {
namespace {

class TweenModuleTest : public fw::testing::EngineTest {};

TEST_F(TweenModuleTest, FrameLoopAdvancesScaledAndUnscaledTweens) {
    float scaled = 0, unscaled = 0;
    TweenModule::Tweens().FromTo<float>([&](float v) { scaled = v; }, 0.0f, 1.0f, 0.5f);
    TweenModule::Tweens()
        .FromTo<float>([&](float v) { unscaled = v; }, 0.0f, 1.0f, 0.5f)
        .SetIgnoreTimeScale(true);
    engine::Time::SetTimeScale(0.00001f);
    Frames(30);
    EXPECT_LT(scaled, 0.01f) << "game time hardly moves";
    EXPECT_FLOAT_EQ(unscaled, 1.0f) << "half a second of real frames";
    engine::Time::SetTimeScale(1);
    Frames(30);
    EXPECT_FLOAT_EQ(scaled, 1.0f);
}

}  // namespace
}  // namespace fw::tween
