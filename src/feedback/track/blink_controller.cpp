/*
 * Flashes the sky's exposure at random intervals and plays the next clip of a list with each
 * flash. Update counts up to a drawn delay, then lets a curve shape the flash over the following
 * frames. Once a win screen has loaded the flashes go on without sound. The exposure is a setting
 * shared through the renderer, so it is put back to 1 at start and on destruction.
 */
#include "feedback/track/blink_controller.h"

#include "contracts/screens/i_ui_coordinator.h"
#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/render/renderer.h"
#include "platform/time.h"

namespace fw {

float BlinkController::SkyExposure() {
    return render::Renderer::Get().settings.skyExposure;
}

void BlinkController::SetSkyExposure(float exposure) {
    render::Renderer::Get().settings.skyExposure = exposure;
}

float BlinkController::DrawDelay() {
    return weatherRandom.Range(randomRangeDelay.x, randomRangeDelay.y);
}

void BlinkController::Start() {
    if (auto* s = blinkSound.Get(); s && !blinkClips.empty()) s->SetClip(blinkClips.front());
    SetSkyExposure(1.0f);
    nextBlinkTime = DrawDelay();
    if (auto* coordinator = engine::FindObjectOfType<IUICoordinator>()) {
        subscriptions.Add(coordinator->LoadedDebreifing(), this,
                          &BlinkController::UICoordinator_Loaded);
        subscriptions.Add(coordinator->LoadedBonusDebreifing(), this,
                          &BlinkController::UICoordinator_Loaded);
    }
}

void BlinkController::OnDestroy() {
    subscriptions.Clear();
    // The next track's sky starts as coloured.
    if (engine::Application::TryCurrent()) SetSkyExposure(1.0f);
}

void BlinkController::Update() {
    const float dt = engine::Time::deltaTime();
    timer += dt;
    if (timer > nextBlinkTime) {
        timer = 0.0f;
        ++blinkCount;
        // With three clips a count of 2 rises to 3 and wraps to 0; with no clips it is 0 each
        // time.
        if (blinkCount >= static_cast<int>(blinkClips.size())) blinkCount = 0;
        nextBlinkTime = DrawDelay();
        // If a delay ends during a flash, blinkingTime is not reset, so the running flash carries
        // on and does not restart.
        isBlinking = true;
        if (!isDebreifingShow && !blinkClips.empty())
            if (auto* s = blinkSound.Get()) {
                s->SetClip(blinkClips[static_cast<std::size_t>(blinkCount)]);
                s->Play();
            }
    }
    if (isBlinking) {
        blinkingTime += animationSpeed * dt;
        // The curve gives the amount above normal: a value of 0.5 sets the exposure to 1.5.
        SetSkyExposure(blinkCurve.Evaluate(blinkingTime) + 1.0f);
        // A flash lasts about 1 / animationSpeed seconds, half a second at 2. The last value
        // written stays until the next flash, so the curve has to end at 0 for the sky to return
        // to 1.
        if (blinkingTime > 1.0f) {
            blinkingTime = 0.0f;
            isBlinking = false;
        }
    }
}

void BlinkController::UICoordinator_Loaded(void*) {
    // Stop ends only the clip now playing; the flag keeps later flashes from starting another.
    isDebreifingShow = true;
    if (auto* s = blinkSound.Get()) s->Stop();
}

}  // namespace fw
