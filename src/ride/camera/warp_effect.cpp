/*
 * Shows the WarpDefault object while the ride sphere moves at SpeedActivation or faster.
 */
#include "ride/camera/warp_effect.h"

#include "contracts/ride/i_track_sphere.h"
#include "platform/game_object.h"

namespace fw {

void WarpEffect::Awake() {
    if (!trackSphere) trackSphere = engine::FindObjectOfType<ITrackSphere>();
}

void WarpEffect::Update() {
    // Runs before the null checks, so the stages are switched off even without a sphere or
    // WarpDefault.
    for (auto* stage : {WarpStage1.Get(), WarpStage2.Get(), WarpStage3.Get()})
        if (stage) stage->SetActive(false);
    auto* sphere = trackSphere.Get();
    auto* lines = WarpDefault.Get();
    if (!sphere || !lines) return;
    lines->SetActive(engine::Vec3::Magnitude(sphere->Velocity()) >= SpeedActivation);
}

}  // namespace fw
