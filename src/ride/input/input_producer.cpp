#include "ride/input/input_producer.h"

#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"

namespace fw {

void InputProducer::OnEnable() {
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (sceneManager)
        subscriptions.Add(sceneManager->SceneLoadComplete(), this,
                          &InputProducer::SceneManager_SceneLoadComplete);
}

void InputProducer::OnDisable() {
    subscriptions.Clear();
}

// A load cuts the gestures short without a finish: consumers reset on the same event.
void InputProducer::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    CancelGestures();
}

}  // namespace fw
