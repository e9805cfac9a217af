#pragma once
// The snowy backdrop of the splash: a short wintry track built by the real track pipeline
// (generator, scene builder, meshes and palette) from a track description of its own, with a
// low-poly bicycle and rider riding down its racing line, an orbiting camera, falling snow and
// the music. The track is only looked at: no settings, markers or ride components come with it.
#include "content/track/track_description.h"
#include "platform/scene.h"

namespace fw {

inline constexpr const char* kShowcaseSceneName = "Showcase";

// The description the backdrop's track is generated from.
content::TrackDescription ShowcaseTrackDescription();

// Fills the scene (called as a scene builder). Deterministic: the same scene every time.
void BuildShowcaseScene(engine::Scene& scene);

}  // namespace fw
