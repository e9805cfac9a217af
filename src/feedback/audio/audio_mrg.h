#pragma once
// The global sound player of the main scene: short interface sounds and the background music,
// addressed by a clip's resource name and played on pooled emitters, and the player's two
// global switches (sound and vibration), kept in the preference store so that they survive a
// restart. Switching the sound off silences everything through the listener's master volume;
// the engine then starts no clip at all until it is switched on again.
#include "contracts/feedback/i_audio_mrg.h"
#include "feedback/audio/audio_source_pool.h"
#include "platform/behaviour.h"

#include <memory>
#include <string>

namespace fw {

class AudioMrg : public engine::Behaviour, public IAudioMrg {
public:
    static constexpr const char* keyIsSoundActive = "isSoundActive";
    static constexpr const char* keyIsVibrateActive = "isVibrateActive";

    // The switches as last read or set (on until read from the store).
    static inline bool isSoundActive = true;
    static inline bool isVibrateActive = true;
    // The player of the running main scene, or null.
    static AudioMrg* instance() { return current; }

    // Scene data: starts the background music when the player starts.
    bool playBgmOnStart = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlaySound(const std::string& name, bool loop = false) override;
    void StopSound(const std::string& name) override;
    bool IsPlaying(const std::string& name) const override;
    void PlayBgm() override;
    void MuteSound() override;
    void UnMuteSound() override;
    void StopAllSound() override;
    void PhoneShock() override;
    void ToggleSound(bool on) override;
    void ToggleVibrate(bool on) override;
    // Kept for the interface's callers; a button click makes no sound of its own.
    void PlayButtonClick() {}

    AudioSourcePool* audioSourcePool() { return pool.get(); }

private:
    static void ApplyListenerVolume();

    static inline AudioMrg* current = nullptr;
    std::unique_ptr<AudioSourcePool> pool;
};

}  // namespace fw
