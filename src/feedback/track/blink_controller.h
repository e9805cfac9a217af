#pragma once
// Lightning over a dark or stormy track: at random intervals the sky flashes (its exposure
// follows a curve above 1 and back) and a thunder clip plays, the clips taken in turn. Once a win
// screen has come up the flashes go on without thunder.
#include "platform/audio/audio_clip.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/subscriptions.h"
#include "platform/tween/animation_curve.h"

#include <memory>
#include <vector>

namespace fw::audio {
class AudioSource;
}

namespace fw {

class BlinkController : public engine::Behaviour {
public:
    // Scene data. Seconds between flashes, drawn uniformly between x and y.
    engine::Vector2 randomRangeDelay{6.0f, 14.0f};
    engine::Ref<audio::AudioSource> blinkSound;
    std::vector<std::shared_ptr<audio::AudioClip>> blinkClips;
    // Curve units per second.
    float animationSpeed = 2.0f;
    // Added to the sky's exposure of 1 over the flash, 0..1 in curve time.
    tween::AnimationCurve blinkCurve;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool IsBlinking() const { return isBlinking; }
    bool IsDebreifingShow() const { return isDebreifingShow; }
    int BlinkCount() const { return blinkCount; }
    float NextBlinkTime() const { return nextBlinkTime; }

    // The sky's brightness now (1 = as coloured).
    static float SkyExposure();

private:
    static void SetSkyExposure(float exposure);
    float DrawDelay();
    void UICoordinator_Loaded(void* sender);

    float timer = 0.0f;
    float nextBlinkTime = 0.0f;
    bool isBlinking = false;
    float blinkingTime = 0.0f;
    int blinkCount = 0;
    bool isDebreifingShow = false;
    // The flashes' timing draws from a generator of its own, so weather never changes a race.
    engine::Xorshift128 weatherRandom{0x5D0F1A5Eu};
    engine::Subscriptions subscriptions;
};

}  // namespace fw
