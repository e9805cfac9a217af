#pragma once
// The finish sound, played once a win screen (ordinary or bonus) has come up. The screens'
// coordinator reports it; without a coordinator the sound is left as it is.
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw::audio {
class AudioSource;
}

namespace fw {

class FinishAudioController : public engine::Behaviour {
public:
    // Scene data: the emitter on this object (found there when not set).
    engine::Ref<audio::AudioSource> source;

    void OnEnable() override;
    void OnDisable() override;

private:
    void UICoordinator_Loaded(void* sender);

    engine::Subscriptions subscriptions;
};

}  // namespace fw
