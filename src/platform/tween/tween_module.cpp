/*
 * Passes the frame's scaled and unscaled times to the manager and reaches that manager through the
 * current application.
 */
#include "platform/tween/tween_module.h"

#include "platform/time.h"

namespace fw::tween {

void TweenModule::Update() {
    manager_.Update(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

TweenManager& TweenModule::Tweens() {
    return engine::Application::Current().Module<TweenModule>().manager();
}

}  // namespace fw::tween
