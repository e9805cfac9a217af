/*
 * Places the effect anew each late frame from the rider's centre and heading, leaving its rotation
 * alone.
 */
#include "ride/camera/snow_fx_follower.h"

#include "contracts/ride/i_player.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace fw {

void SnowFXFollower::Awake() {
    if (!player) player = engine::FindObjectOfType<IPlayer>();
}

void SnowFXFollower::LateUpdate() {
    auto* rider = player.Get();
    if (!rider) return;
    // Only the level part is used, so a nose pointing up or down does not raise or sink the
    // effect.
    const engine::Vector3 forward = rider->Forward();
    transform()->SetPosition(rider->Center() +
                             engine::Vector3(forward.x, 0.0f, forward.z) * ForwardDistance +
                             engine::Vector3(0.0f, UpperDistance, 0.0f));
}

}  // namespace fw
