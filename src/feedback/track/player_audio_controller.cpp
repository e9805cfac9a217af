/*
 * Drives the rider's sounds from ride events. Velocity reports scale the volume of the two loops,
 * ground reports switch between them, and a death plays the fall sound. Ground reports have no
 * effect until play has started, while volume and fall sound do not wait for it.
 */
#include "feedback/track/player_audio_controller.h"

#include "contracts/ride/i_player.h"
#include "contracts/ride/i_track_sphere.h"
#include "contracts/shell/i_play_controller.h"
#include "feedback/track/audio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"

namespace fw {

void PlayerAudioController::Start() {
    // The volumes set in the scene become the ceilings that velocity reports scale from.
    if (auto* g = groundAudioSource.Get()) maxVolumeGround = g->volume();
    if (auto* b = bicycleAudioSource.Get()) maxVolumeBicycle = b->volume();
}

void PlayerAudioController::OnEnable() {
    if (auto* sphere = engine::FindObjectOfType<ITrackSphere>()) {
        subscriptions.Add(sphere->ChangeVelocity(), this,
                          &PlayerAudioController::TrackSphere_ChangeVelocity);
        subscriptions.Add(sphere->GroundStatusChange(), this,
                          &PlayerAudioController::TrackSphere_GroundStatusChange);
    }
    if (auto* player = engine::FindObjectOfType<IPlayer>())
        subscriptions.Add(player->Die(), this, &PlayerAudioController::Player_Die);
    if (auto* play = engine::FindObjectOfType<IPlayController>())
        subscriptions.Add(play->StartPlaying(), this,
                          &PlayerAudioController::PlayController_StartPlaying);
}

void PlayerAudioController::OnDisable() {
    subscriptions.Clear();
}

void PlayerAudioController::TrackSphere_ChangeVelocity(void*, const VelocityChangeArgs& e) {
    // A maximum of zero or less would make the division meaningless; the volumes then stay as they
    // are.
    if (maxPlayerVelocity <= 0.0f) return;
    // At 15 m/s with a maximum of 30 the share is 0.5, so a loop set to 0.8 in the scene plays at
    // 0.4.
    const float share = e.Velocity() / maxPlayerVelocity;
    if (auto* g = groundAudioSource.Get()) g->SetVolume(share * maxVolumeGround);
    if (auto* b = bicycleAudioSource.Get()) b->SetVolume(share * maxVolumeBicycle);
}

void PlayerAudioController::TrackSphere_GroundStatusChange(void*, const PlayerGroundArgs& e) {
    if (!canPlay) return;
    auto* ground = groundAudioSource.Get();
    auto* air = bicycleAudioSource.Get();
    if (e.IsGround()) {
        AudioManager::Play(ground);
        if (air && air->isPlaying()) air->Stop();
        // Only a change from air to ground thumps; repeated ground reports do not.
        if (!wasOnGround)
            if (auto* landing = landingAudioSource.Get()) landing->Play();
    } else {
        if (ground && ground->isPlaying()) ground->Stop();
        AudioManager::Play(air);
    }
    // Stored last, because the landing test above needs the previous report.
    wasOnGround = e.IsGround();
}

void PlayerAudioController::Player_Die(void*, const PlayerDieArgs&) {
    if (auto* fall = fallAudioSource.Get()) fall->Play();
}

void PlayerAudioController::PlayController_StartPlaying(void*, const LevelArgs&) {
    canPlay = true;
}

}  // namespace fw
