#pragma once
#include "contracts/ride/i_input_handler.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class ISceneManager;

// Arrow keys as the steering streams, for the desktop build: left/right steer, up/down drive.
class InputHandler : public engine::Behaviour, public IInputHandler {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Event<>& HandleXStart() override { return handleXStart; }
    engine::Event<>& HandleXFinish() override { return handleXFinish; }
    engine::Event<>& HandleZStart() override { return handleZStart; }
    engine::Event<>& HandleZFinish() override { return handleZFinish; }
    engine::Event<IputHandlerArgs>& HandleX() override { return handleXEvent; }
    engine::Event<IputHandlerArgs>& HandleZ() override { return handleZEvent; }

private:
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);

    engine::Event<> handleXStart;
    engine::Event<> handleXFinish;
    engine::Event<> handleZStart;
    engine::Event<> handleZFinish;
    engine::Event<IputHandlerArgs> handleXEvent;
    engine::Event<IputHandlerArgs> handleZEvent;

    engine::Ref<ISceneManager> sceneManager;
    engine::Subscriptions subscriptions;
    bool isHandleXStarted = false;
    bool isHandleZStarted = false;
    float handleX = 0.0f;
    float handleZ = 0.0f;
};

}  // namespace fw
