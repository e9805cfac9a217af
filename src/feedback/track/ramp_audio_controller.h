#pragma once
// The ramp's sound: the whoosh of going up a jump, played when the ride sphere enters a ramp.
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw::audio {
class AudioSource;
}

namespace fw {

class RampAudioController : public engine::Behaviour {
public:
    // Scene data: the emitter on this object (found there when not set).
    engine::Ref<audio::AudioSource> source;

    void OnEnable() override;
    void OnDisable() override;

private:
    void TrackSphere_RampEnter(void* sender);

    engine::Subscriptions subscriptions;
};

}  // namespace fw
