#pragma once
// The classic easing families (Robert Penner's formulas), each as in, out and in-out.
// An easing maps normalised time t in [0, 1] to an interpolation factor with f(0) = 0 and
// f(1) = 1; back and elastic overshoot in between.

namespace fw::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Factor of `ease` at normalised time t; t is clamped to [0, 1] so the ends are exact.
float Evaluate(Ease ease, float t);

}  // namespace fw::tween
