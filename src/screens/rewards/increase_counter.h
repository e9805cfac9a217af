#pragma once
// The falling multiplier of the win screen: starts at `max`, shown as "x5", and steps down by
// one every `decreaseSpeed` seconds (the first step half a second later) until `min`; each step
// rolls the new label in from above while the old one drops away. The view listens to
// EventChanged (a multiplier of 0 takes the claim offer away).
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"

#include <vector>

namespace fw {

class IncreaseCounter : public engine::Behaviour {
public:
    // Heights (UI units) of a label rolling in, at rest and rolling out, and the roll's seconds.
    static constexpr float kLabelInY = 48.0f;
    static constexpr float kLabelRestY = 11.0f;
    static constexpr float kLabelOutY = -46.0f;
    static constexpr float kRollDuration = 0.25f;
    // The counter's own height under its alignment reference.
    static constexpr float kCounterY = -22.0f;

    int max = 5;
    int min = 0;
    // Seconds per step.
    float decreaseSpeed = 1.0f;
    // The labels used in turn for the roll (set by the layout).
    std::vector<engine::Ref<ui::Label>> labels;
    // The object whose horizontal position the counter follows (the claim button).
    engine::Ref<engine::Transform> alignRef;

    // Raised with the new value at every step.
    engine::Event<int> EventChanged;

    // The layout component "IncreaseCounter" ("max", "min", "decreaseSpeed", "labels": names of
    // the rolling labels, "alignRef": the name of the object to follow); both win screens use it.
    static void RegisterViewComponent();

    void ResetCounter();
    void Stop() { isStopped = true; }
    int Value() const { return value; }
    bool IsStopped() const { return isStopped; }

    void Update() override;
    void OnDestroy() override;
    // One frame of the countdown; `deltaSeconds` is the frame time.
    void Tick(float deltaSeconds);

private:
    int TakeFreeLabel();
    void ShowLabel(int index, float y);
    void AnimateChange();
    void Roll(int index, float toY, bool freeAtEnd);

    int value = 0;
    int prevValue = -1;
    float currentTime = 0.0f;
    bool isStopped = true;
    std::vector<bool> availLabels;
    int curLabelIndex = -1;
    int prevLabelIndex = -1;
    std::vector<tween::Tween> rolls;
};

}  // namespace fw
