#pragma once
// A scale that swings back and forth for as long as the component is enabled (a button that
// invites a tap). Disabling it stops the swing and puts the object back at `from`.
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace fw {

class LoopingScale : public engine::Behaviour {
public:
    engine::Vector3 from{1.0f, 1.0f, 1.0f};
    engine::Vector3 to{1.08f, 1.08f, 1.08f};
    // Seconds of one way.
    float duration = 0.6f;
    tween::Ease ease = tween::Ease::InOutSine;

    bool IsPlaying() const { return loop.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    tween::Tween loop;
};

}  // namespace fw
