#pragma once
// A scene that shows the renderer at work until the real tracks arrive: a snowy slope with a
// track down the middle, pine trees and rocks, a start gate with a 3D sign, coins, a low-poly
// bicycle and rider riding down, an orbiting camera, fog and falling snow.
#include "platform/scene.h"

namespace fw {

inline constexpr const char* kShowcaseSceneName = "Showcase";

// Fills the scene (called as a scene builder). Deterministic: the same scene every time.
void BuildShowcaseScene(engine::Scene& scene);

}  // namespace fw
