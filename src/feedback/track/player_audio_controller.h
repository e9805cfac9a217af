#pragma once
// The player's own sounds: tyres rolling while on the ground, the air rushing past while
// airborne (both as loud as the ride is fast), a thump on landing and a crash when the rider
// falls. Nothing rolls before play starts.
#include "contracts/ride/player_die_args.h"
#include "contracts/ride/player_ground_args.h"
#include "contracts/ride/velocity_change_args.h"
#include "contracts/shell/level_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw::audio {
class AudioSource;
}

namespace fw {

class PlayerAudioController : public engine::Behaviour {
public:
    // Scene data: the four emitters and the speed (m/s) at which the loops are at their loudest.
    engine::Ref<audio::AudioSource> groundAudioSource;
    engine::Ref<audio::AudioSource> bicycleAudioSource;
    engine::Ref<audio::AudioSource> landingAudioSource;
    engine::Ref<audio::AudioSource> fallAudioSource;
    float maxPlayerVelocity = 30.0f;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    bool CanPlay() const { return canPlay; }

private:
    void TrackSphere_ChangeVelocity(void* sender, const VelocityChangeArgs& e);
    void TrackSphere_GroundStatusChange(void* sender, const PlayerGroundArgs& e);
    void Player_Die(void* sender, const PlayerDieArgs& e);
    void PlayController_StartPlaying(void* sender, const LevelArgs& e);

    float maxVolumeGround = 1.0f;
    float maxVolumeBicycle = 1.0f;
    bool canPlay = false;
    // The ride starts standing on the ground, so its first ground report is no landing.
    bool wasOnGround = true;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
