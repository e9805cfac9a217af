/*
 * Switches a behaviour on and off, pairing OnEnable with OnDisable through enableCalled_ and
 * telling the current Application after each callback; routine calls are handed to that
 * Application with the behaviour as their owner.
 */
#include "platform/behaviour.h"

#include "platform/application.h"
#include "platform/game_object.h"

namespace fw::engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    auto& app = Application::Current();
    if (value) {
        // Before Awake, or under an inactive object, only enabled_ changes and OnEnable is not run
        // here.
        if (awakeCalled_ && gameObject()->activeInHierarchy() && !enableCalled_) {
            enableCalled_ = true;
            OnEnable();
            app.OnBehaviourEnabled(this);
        }
    } else if (enableCalled_) {
        // Cleared before the callback, so isActiveAndEnabled already answers false inside
        // OnDisable.
        enableCalled_ = false;
        OnDisable();
        app.OnBehaviourDisabled(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && enableCalled_ && awakeCalled_ && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Application::Current().StartRoutine(this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineHandle handle) {
    Application::Current().StopRoutine(this, handle);
}
void Behaviour::StopAllCoroutines() {
    Application::Current().StopRoutines(this);
}

}  // namespace fw::engine
