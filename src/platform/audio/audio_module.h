#pragma once
// The engine's sound service: owns the output device of the running face, starts and stops the
// voices of sources, and keeps every voice's gain equal to source volume x mute x mixer group x
// listener volume x distance attenuation. A headless face always gets HeadlessAudio; a windowed
// face gets the device the installed factory makes (SDL_mixer), or HeadlessAudio when that fails.
//
// A voice that would start unheard (gain 0: sound switched off, a silenced mixer, too far from
// the listener) is kept as a virtual voice: it plays on in time without the device, and is
// handed to the device at its place once it becomes audible. So a game with its sound off starts
// no clip at all, and a looping sound comes in where it would be when the sound is switched on.
#include "platform/application.h"
#include "platform/audio/audio_device.h"

#include <functional>
#include <map>
#include <memory>

namespace fw::audio {

class AudioMixerGroup;
class HeadlessAudio;

// How loud a voice should be, before the listener.
struct VoiceLevel {
    float volume = 1.0f;  // linear, 0..1
    bool mute = false;
    std::shared_ptr<AudioMixerGroup> group;  // null: straight to the listener
    float attenuation = 1.0f;                // by distance from the listener, 0..1
    float pan = 0.0f;                        // -1 left ... +1 right
};

class AudioModule final : public engine::EngineModule {
public:
    using DeviceFactory = std::function<std::unique_ptr<AudioDevice>()>;

    explicit AudioModule(engine::Application& app);
    ~AudioModule() override;

    // The module of the running application (created on first use); null without one.
    static AudioModule* Current();
    // The module if it exists already; never creates one (for stopping during shutdown).
    static AudioModule* Existing();
    // The device windowed faces use; set once at start-up by the program.
    static void SetDeviceFactory(DeviceFactory factory);
    // Re-applies every voice's gain; called when the listener volume or a mixer group changes.
    static void OnLevelsChanged();

    AudioDevice& device() { return *device_; }
    // The recording device when running headless, else null.
    HeadlessAudio* headless();

    // pitch is the playback speed, 1 = as recorded.
    // The id is the module's own; it stays valid while the voice plays, heard or virtual.
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceLevel& level, float pitch,
                  bool loop);
    void Stop(VoiceId voice);
    bool IsPlaying(VoiceId voice);
    void SetLevel(VoiceId voice, const VoiceLevel& level);
    void SetPitch(VoiceId voice, float pitch);
    void StopAll();
    // The gain a voice of that level is heard at now.
    static float GainOf(const VoiceLevel& level);

    // Voices playing now, heard or virtual.
    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    // Voices playing without the device.
    int VirtualCount() const;

    void Update() override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceLevel level;
        float pitch;
        bool loop;
        VoiceId device;    // kNoVoice while virtual
        double played;     // clip seconds played up to settledAt (virtual voices)
        double settledAt;  // unscaled time
    };
    void Sync();
    void RefreshLevels();
    void Apply(Voice& v);
    double VirtualPosition(const Voice& v) const;
    bool VirtualEnded(const Voice& v) const;

    engine::Application& app_;
    std::unique_ptr<AudioDevice> device_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
};

}  // namespace fw::audio
