#pragma once
// The sound of a rival knocked off by the player: a random one of the knock sounds, or the one
// default sound when the EnemySound test chose it, played on two emitters in turn so that two
// knocks close together both sound in full.
#include "contracts/feedback/i_enemy_audio_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/subscriptions.h"

#include <memory>
#include <vector>

namespace fw::audio {
class AudioSource;
}

namespace fw {

class EnemyAudioController : public engine::Behaviour, public IEnemyAudioController {
public:
    // Scene data: the knock sounds (entries may be empty), the default one and the two emitters.
    std::vector<std::shared_ptr<audio::AudioClip>> clips;
    std::shared_ptr<audio::AudioClip> defaultClip;
    engine::Ref<audio::AudioSource> sourceA;
    engine::Ref<audio::AudioSource> sourceB;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    int MaxIndex() const { return maxIndex; }
    bool UsesDefaultSound() const { return useDefaultSound; }

private:
    void WayPathLoaderMover_PlayerDestroyEnemy(void* sender);

    // The non-empty knock sounds, so that a draw never lands on an empty entry.
    std::vector<std::shared_ptr<audio::AudioClip>> knocks;
    int maxIndex = 0;
    // Sound picks draw from a generator of their own: which knock is heard must not change the
    // shared generator's sequence, and with it the race.
    engine::Xorshift128 soundRandom{0x6B6E6F63u};
    bool useSourceA = true;
    bool useDefaultSound = false;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
