/*
 * Plays one sound for each enemy the player destroys. Start builds the list of usable clips and
 * settles whether the default sound is used; the event handler then picks a clip and hands it to
 * one of two emitters.
 */
#include "feedback/track/enemy_audio_controller.h"

#include "contracts/liveops/ab_test_id.h"
#include "contracts/liveops/decision.h"
#include "contracts/liveops/i_remote_config.h"
#include "contracts/race/i_way_path_loader_mover.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace fw {

void EnemyAudioController::Start() {
    knocks.clear();
    for (const auto& clip : clips)
        if (clip) knocks.push_back(clip);
    maxIndex = static_cast<int>(knocks.size());
    // The decision runs before UseDefaultSound is copied below, so a value it sets there is the
    // one this controller keeps.
    if (auto* config = engine::FindObjectOfType<IRemoteConfig>())
        if (Decision* decision = config->GetDecisionOf(AbTestId::EnemySound)) decision->Execute();
    useDefaultSound = UseDefaultSound;
}

void EnemyAudioController::OnEnable() {
    if (auto* mover = engine::FindObjectOfType<IWayPathLoaderMover>())
        subscriptions.Add(mover->PlayerDestroyEnemy(), this,
                          &EnemyAudioController::WayPathLoaderMover_PlayerDestroyEnemy);
}

void EnemyAudioController::OnDisable() {
    subscriptions.Clear();
}

void EnemyAudioController::WayPathLoaderMover_PlayerDestroyEnemy(void*) {
    const int index = soundRandom.Range(0, maxIndex);
    std::shared_ptr<audio::AudioClip> clip = useDefaultSound ? defaultClip : nullptr;
    // With an empty list maxIndex is 0, so no index passes the test and clip stays null for the
    // check below.
    if (!useDefaultSound && index < maxIndex) clip = knocks[static_cast<std::size_t>(index)];
    // With no knock sound at all the knock is silent rather than a read past the list.
    if (!clip) {
        engine::Log::Dev("[EnemyAudioController] no knock sound to play");
        return;
    }
    audio::AudioSource* source = (useSourceA ? sourceA : sourceB).Get();
    // The turn passes before the null test, so a missing emitter still uses up its turn.
    useSourceA = !useSourceA;
    if (!source) return;
    source->SetClip(std::move(clip));
    source->Play();
}

}  // namespace fw
