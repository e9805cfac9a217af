#pragma once
// The emitters of the global sound player: idle ones wait in a queue, handed-out ones sit in the
// in-use list until they fall silent. The in-use list is swept at most once a frame, on the first
// Play of that frame, so many sounds started together cost one sweep.
#include "platform/audio/audio_clip.h"
#include "platform/object.h"

#include <deque>
#include <list>
#include <memory>

namespace fw::engine {
class Transform;
}
namespace fw::audio {
class AudioSource;
}

namespace fw {

class AudioSourcePool {
public:
    // New emitters are made as objects named "audio Source" under parent.
    explicit AudioSourcePool(engine::Transform* parent) : parent(parent) {}

    // Starts clip on an idle emitter (or a new one) and returns it; null without a clip.
    audio::AudioSource* Play(std::shared_ptr<audio::AudioClip> clip, bool loop);
    // Stops every handed-out emitter playing clip.
    void Stop(const std::shared_ptr<audio::AudioClip>& clip);
    // The first handed-out emitter holding clip decides; false when none holds it.
    bool IsPlaying(const std::shared_ptr<audio::AudioClip>& clip) const;

    int IdleCount() const { return static_cast<int>(audioSources.size()); }
    int InUseCount() const { return static_cast<int>(inuse.size()); }
    int LastCheckFrame() const { return lastCheckFrame; }

private:
    void Sweep();

    engine::Ref<engine::Transform> parent;
    std::deque<engine::Ref<audio::AudioSource>> audioSources;
    std::list<engine::Ref<audio::AudioSource>> inuse;
    int lastCheckFrame = -1;
};

}  // namespace fw
