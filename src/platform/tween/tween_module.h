#pragma once
// Drives the application's tweens once per frame, after Update and the routines, with the scaled
// and the unscaled frame time (so UI tweens that ignore the time scale keep moving at scale 0).
#include "platform/application.h"
#include "platform/tween/tween_manager.h"

namespace fw::tween {

class TweenModule final : public engine::EngineModule {
public:
    explicit TweenModule(engine::Application&) {}
    void Update() override;
    TweenManager& manager() { return manager_; }

    // The running application's tweens (the module is made on first use).
    static TweenManager& Tweens();

private:
    TweenManager manager_;
};

}  // namespace fw::tween
