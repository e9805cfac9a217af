#pragma once
// The mountain's ambient sound on the track. It goes quiet once a win screen (ordinary or bonus)
// has come up, so the result screen is heard without the wind. The screens' coordinator reports
// it; without a coordinator the sound is left as it is.
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw::audio {
class AudioSource;
}

namespace fw {

class AmbientAudioController : public engine::Behaviour {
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
