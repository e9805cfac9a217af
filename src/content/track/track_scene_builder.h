#pragma once
// Builds a track scene from its layout: the terrain with its height-field collider and a coarser
// render mesh, the forest and the obstacles with a collider each but merged meshes, ramps,
// trigger zones, coins, the finish area, the start markers, the camera and the light. Other parts
// of the game add their components to the built objects through decorators. A backdrop build
// gives only what a track shows, for a scene that is looked at but not ridden.
#include "content/track/track_layout.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace fw::engine {
class GameObject;
class Scene;
class SceneRegistry;
}  // namespace fw::engine

namespace fw::content {

// The objects of a built track that other components hook onto.
struct TrackSceneObjects {
    engine::GameObject* root = nullptr;  // "Track", carries the TrackSettings
    engine::GameObject* terrain = nullptr;
    engine::GameObject* playerStart = nullptr;
    engine::GameObject* playerStartFast = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* light = nullptr;
    engine::GameObject* finishGroup = nullptr;
    engine::GameObject* destinationArrowTarget = nullptr;
    engine::GameObject* finishLineCenter = nullptr;
    engine::GameObject* finishZone = nullptr;
    engine::GameObject* finishGate = nullptr;
    engine::GameObject* rampLeft = nullptr;  // null on a track without finish ramps
    engine::GameObject* rampRight = nullptr;
    // The four plate layouts by their order (PlateLayout); the vertical line is shown at first.
    std::array<engine::GameObject*, 4> plateLayouts{};
    std::vector<engine::GameObject*> plates;
    std::vector<engine::GameObject*> ramps;
    std::vector<engine::GameObject*> rockShakeZones;
    std::vector<engine::GameObject*> coins;
};

using TrackSceneDecorator =
    std::function<void(engine::Scene&, const TrackLayout&, TrackSceneObjects&)>;

class TrackSceneBuilder {
public:
    // Fills the scene being built. An empty layout leaves the scene empty.
    static TrackSceneObjects Build(engine::Scene& scene, const TrackLayout& layout);
    // Builds what a track shows, for a scene that shows a track without riding it (the splash):
    // the terrain, the forest and rocks, the edge poles, ramps and coins, the start arch and
    // the light, all as a track scene has them, and gives the renderer the track's sky. No
    // settings, start markers, camera, trigger zones or finish area, and no decorator runs;
    // root is "TrackBackdrop". An empty layout builds nothing.
    static TrackSceneObjects BuildBackdrop(const TrackLayout& layout);

    // Decorators run, in the order added, on every track built afterwards.
    static void AddDecorator(TrackSceneDecorator decorator);
    static void ClearDecorators();

    static constexpr float kRenderCell = 2.0f;     // terrain mesh spacing, metres
    static constexpr float kTileSize = 64.0f;      // metres, scenery merged per square this wide
    static constexpr float kNearScenery = 140.0f;  // metres, detailed trees up to this distance
};

// Registers the scene of one track (build index -1): building it reads
// assets/tracks/<sceneName>.json; a file that cannot be used gives an empty scene.
void RegisterTrackScene(engine::SceneRegistry& registry, const std::string& sceneName);
// Registers every track of the game: the regular tracks, the bonus track and the test track.
void RegisterTrackScenes(engine::SceneRegistry& registry);

}  // namespace fw::content
