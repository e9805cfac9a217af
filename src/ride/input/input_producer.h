#pragma once
// What both input producers share (the keyboard's and the touch screen's): the six steering
// streams the consumers subscribe to, and the end of every gesture at a track load, without a
// finish (the consumers reset on the same event).
#include "contracts/ride/i_input_handler.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class ISceneManager;

class InputProducer : public engine::Behaviour, public IInputHandler {
public:
    void OnEnable() override;
    void OnDisable() override;

    engine::Event<>& HandleXStart() override { return handleXStart; }
    engine::Event<>& HandleXFinish() override { return handleXFinish; }
    engine::Event<>& HandleZStart() override { return handleZStart; }
    engine::Event<>& HandleZFinish() override { return handleZFinish; }
    engine::Event<IputHandlerArgs>& HandleX() override { return handleXEvent; }
    engine::Event<IputHandlerArgs>& HandleZ() override { return handleZEvent; }

protected:
    // Drops the gestures under way; called at every track load.
    virtual void CancelGestures() = 0;

    engine::Event<> handleXStart;
    engine::Event<> handleXFinish;
    engine::Event<> handleZStart;
    engine::Event<> handleZFinish;
    engine::Event<IputHandlerArgs> handleXEvent;
    engine::Event<IputHandlerArgs> handleZEvent;

private:
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);

    engine::Ref<ISceneManager> sceneManager;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
