#pragma once
// Brings the first track in behind the loading cover: switches the lobby light off, fades the
// cover in and, once it covers the screen, widens the main camera and asks the scene manager for
// the track after the last finished one.
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/object.h"

namespace fw {

namespace ecs {
class Engine;
}
namespace render {
class Camera;
}
class ISceneManager;
class IUserConfig;

class Preloader : public engine::Behaviour {
public:
    // The main camera's vertical field of view while riding, degrees.
    static constexpr float kRideFieldOfView = 105.0f;

    // Scene data: the light of the main scene that only the lobby backdrop uses.
    engine::Ref<engine::GameObject> lobbyLight;

    // Runs after every main-scene component has woken, so the camera is registered and the
    // stored progress is loaded.
    void Start() override;

private:
    void LoadingController_ShowComplete();

    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IUserConfig> userConfig;
    engine::Ref<render::Camera> mainCamera;
    ecs::Engine* engine = nullptr;
};

}  // namespace fw
