/*
 * Keeps one object alive across scene loads: the first to wake takes the static slot, and later
 * ones destroy their own object.
 */
#include "shell/bootstrap/dont_destroy.h"

#include "platform/application.h"
#include "platform/game_object.h"

namespace fw {

engine::Ref<DontDestroy> DontDestroy::instance;

void DontDestroy::Awake() {
    if (!instance) {
        instance = this;
        engine::Application::Current().sceneManager().DontDestroyOnLoad(gameObject());
    } else if (instance.Get() != this) {
        engine::Object::Destroy(gameObject());
    }
}

}  // namespace fw
