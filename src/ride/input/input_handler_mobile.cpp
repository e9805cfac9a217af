#include "ride/input/input_handler_mobile.h"

#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"

namespace fw {

void InputHandlerMobile::OnEnable() {
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (sceneManager)
        subscriptions.Add(sceneManager->SceneLoadComplete(), this,
                          &InputHandlerMobile::SceneManager_SceneLoadComplete);
}

void InputHandlerMobile::OnDisable() {
    subscriptions.Clear();
}

void InputHandlerMobile::Update() {
    using engine::Input;
    if (isHandleStarted && Input::GetMouseButtonUp(0)) {
        isHandleStarted = false;
        handleXFinish.Invoke(this);
        handleZFinish.Invoke(this);
    } else if (!isHandleStarted && Input::GetMouseButtonDown(0)) {
        const engine::Vector2 p = Input::mousePosition();
        if (static_cast<float>(engine::Screen::height()) - p.y > TopDeadZone) {
            isHandleStarted = true;
            lastHandlePosition = engine::Vector3(p, 0.0f);
            handleXStart.Invoke(this);
            handleZStart.Invoke(this);
        }
    }

    if (isHandleStarted) {
        const engine::Vector3 current(Input::mousePosition(), 0.0f);
        const engine::Vector3 delta = current - lastHandlePosition;
        lastHandlePosition = current;
        const float value = delta.x *
                            (ReferenceWidth / static_cast<float>(engine::Screen::width())) *
                            Sensitivity / engine::Time::deltaTime();
        handleX.Invoke(this, IputHandlerArgs(value));
        handleZ.Invoke(this, IputHandlerArgs(1.0f));
    }
}

// A load cuts the gesture short without a finish: consumers reset on the same event.
void InputHandlerMobile::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    isHandleStarted = false;
}

}  // namespace fw
