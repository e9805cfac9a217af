#pragma once
// A sound emitter on an object: plays its clip (once or looped), or one-shots over it, at its
// volume and pitch, routed to a mixer group. It falls silent when disabled or destroyed.
//
// A source placed in the world (spatial blend above 0) is heard from the listener: its level
// falls with distance (full up to the min distance, then as min / distance, fading out over the
// last tenth before the max distance, silent beyond) and it is panned towards the ear it is on.
// The blend mixes that with the plain 2D sound (0 = 2D, 1 = fully placed).
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"

#include <memory>
#include <vector>

namespace fw::audio {

class AudioMixerGroup;
struct VoiceLevel;

class AudioSource final : public engine::Behaviour {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Takes effect at the next Play (a playing clip goes on).
    void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }
    float volume() const { return volume_; }
    // Clamped to 0..1; heard at once, one-shots included.
    void SetVolume(float value);
    float pitch() const { return pitch_; }
    // Playback speed (clamped to 0.05..3); heard at once.
    void SetPitch(float value);
    bool loop() const { return loop_; }
    // Takes effect at the next Play.
    void SetLoop(bool value) { loop_ = value; }
    bool playOnAwake() const { return playOnAwake_; }
    // Starts the clip every time the source becomes enabled and active.
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
    bool mute() const { return mute_; }
    // A muted source goes on playing, silently.
    void SetMute(bool value);
    float spatialBlend() const { return spatialBlend_; }
    // 0..1; 0 is the plain 2D sound.
    void SetSpatialBlend(float value);
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    // Metres; max is kept above min.
    void SetDistances(float minDistance, float maxDistance);
    // Attenuation (0..1) and pan (-1..1) of a placed sound heard from the listener now.
    static void Placement(engine::Vector3 source, float blend, float minDistance, float maxDistance,
                          float& attenuation, float& pan);

    const std::shared_ptr<AudioMixerGroup>& outputAudioMixerGroup() const { return group_; }
    void SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group);

    // Starts the clip from the beginning (restarting it if it plays). Does nothing, with a
    // warning, on a disabled or inactive source; nothing without a clip.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays a clip once over whatever plays, at volume x volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // True while the clip started by Play sounds (one-shots do not count).
    bool isPlaying() const;

    void OnEnable() override;
    // Placed sounds follow the source and the listener moving.
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    void ApplyLevels();
    void StopVoices();
    VoiceLevel Level(float scale) const;

    std::shared_ptr<AudioClip> clip_;
    std::shared_ptr<AudioMixerGroup> group_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    VoiceId voice_ = kNoVoice;
    std::vector<OneShot> oneShots_;
};

}  // namespace fw::audio
