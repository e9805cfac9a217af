#pragma once
#include "contracts/ride/i_input_handler.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class ISceneManager;

// Turns a drag of the primary pointer into the steering streams: the horizontal drag speed
// steers, a finger that is down drives forward.
class InputHandlerMobile : public engine::Behaviour, public IInputHandler {
public:
    // Presses this close to the top edge (pixels) belong to the interface buttons there.
    static constexpr float TopDeadZone = 250.0f;
    // Drags are measured in pixels of a screen this wide, so wider screens steer alike.
    static constexpr float ReferenceWidth = 828.0f;

    // Factor from the drag speed (reference pixels per second) to the steering value.
    float Sensitivity = 5000.0f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Event<>& HandleXStart() override { return handleXStart; }
    engine::Event<>& HandleXFinish() override { return handleXFinish; }
    engine::Event<>& HandleZStart() override { return handleZStart; }
    engine::Event<>& HandleZFinish() override { return handleZFinish; }
    engine::Event<IputHandlerArgs>& HandleX() override { return handleX; }
    engine::Event<IputHandlerArgs>& HandleZ() override { return handleZ; }

private:
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);

    engine::Event<> handleXStart;
    engine::Event<> handleXFinish;
    engine::Event<> handleZStart;
    engine::Event<> handleZFinish;
    engine::Event<IputHandlerArgs> handleX;
    engine::Event<IputHandlerArgs> handleZ;

    engine::Ref<ISceneManager> sceneManager;
    engine::Subscriptions subscriptions;
    bool isHandleStarted = false;
    engine::Vector3 lastHandlePosition{0.0f};
};

}  // namespace fw
