#pragma once
// The finish plate's sound: the bell of a plate paying out, played when the finish pays a plate.
#include "contracts/finish/finish_coins_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw::audio {
class AudioSource;
}

namespace fw {

class FinishPlateAudioController : public engine::Behaviour {
public:
    // Scene data: the emitter on this object (found there when not set).
    engine::Ref<audio::AudioSource> source;

    void OnEnable() override;
    void OnDisable() override;

private:
    void FinishCoinsSystem_ClaimPlate(void* sender, const FinishCoinsClaimArgs& e);

    engine::Subscriptions subscriptions;
};

}  // namespace fw
