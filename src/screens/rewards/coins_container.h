#pragma once
// A coin number that rolls towards a new amount instead of jumping: the in-game coin bar and the
// result screens' reward show it. Each frame closes a share of the gap (speed × frame time) until
// the shown value is within a tenth of the target; every shown value goes to the display callback
// rounded to a whole coin.
#include <functional>

namespace fw {

class CoinsContainer {
public:
    explicit CoinsContainer(float speed = 10.0f) : speed(speed) {}

    // Jumps to `target` without animation and reports it.
    void SetValue(float target);
    // Rolls from the shown value towards `target` over the coming frames.
    void AnimateTo(float target);
    // One frame of the roll; `deltaSeconds` is the frame time.
    void Execute(float deltaSeconds);
    // The callback that writes the shown value (rounded) into a label.
    void OnChangeDisplay(std::function<void(int)> display);
    // Drops the display callback and stops the roll.
    void Release();

    float Value() const { return value; }
    float DisplayValue() const { return displayValue; }
    bool IsAnimate() const { return isAnimate; }

private:
    void Report() const;

    float value = 0.0f;
    float displayValue = 0.0f;
    float speed;
    bool isAnimate = false;
    std::function<void(int)> callback;
};

}  // namespace fw
