/*
 * Runs lightning as a two-state timer: a countdown to the next flash, then the flash's age, which
 * drives a brightness curve. Each frame of a flash blends the renderer's shared sky, fog and
 * ambient colours from a saved copy, never from the already brightened values, so brightness does
 * not pile up.
 */
#include "content/track/sky_flashes.h"

#include "platform/application.h"
#include "platform/render/renderer.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>

namespace fw::content {
namespace {

engine::Color Brighten(engine::Color c, engine::Color flash, float k) {
    return engine::Color::Lerp(c, flash, std::clamp(k, 0.0f, 1.0f));
}

}  // namespace

// Draws the first wait, so the seed has to be set before this for that wait to follow it.
void SkyFlashes::OnEnable() {
    untilNext_ = rng_.Range(3.0f, 8.0f);
    flashAge_ = -1.0f;
    haveBase_ = false;
}

float SkyFlashes::Envelope(float t) {
    if (t < 0.0f || t > kFlashSeconds) return 0.0f;
    // A first stroke, a short dark gap, a brighter second stroke that fades.
    if (t < 0.06f) return 0.7f;
    if (t < 0.12f) return 0.15f;
    // Jumps to 1 at 0.12 s and falls to about 0.05 at 0.45 s.
    return std::exp(-(t - 0.12f) * 9.0f);
}

void SkyFlashes::Apply(float k) {
    if (!engine::Application::TryCurrent()) return;
    render::RenderSettings& s = render::Renderer::Get().settings;
    if (!haveBase_) {
        base_ = s;
        haveBase_ = true;
    }
    const engine::Color flash(0.92f, 0.94f, 1.0f);
    s.skyTop = Brighten(base_.skyTop, flash, k * 0.75f);
    s.skyHorizon = Brighten(base_.skyHorizon, flash, k * 0.6f);
    s.skyBottom = Brighten(base_.skyBottom, flash, k * 0.6f);
    s.fogColor = Brighten(base_.fogColor, flash, k * 0.35f);
    s.ambientSky = Brighten(base_.ambientSky, flash, k * 0.5f);
    s.ambientGround = Brighten(base_.ambientGround, flash, k * 0.3f);
}

void SkyFlashes::Update() {
    float dt = engine::Time::deltaTime();
    if (flashAge_ >= 0.0f) {
        flashAge_ += dt;
        if (flashAge_ > kFlashSeconds) {
            flashAge_ = -1.0f;
            // The curve ends slightly above zero, so a last blend of 0 puts the saved colours
            // back.
            Apply(0.0f);
            untilNext_ = rng_.Range(5.0f, 12.0f);
        } else {
            Apply(Envelope(flashAge_));
        }
        return;
    }
    untilNext_ -= dt;
    if (untilNext_ > 0.0f) return;
    // The sky as it is now is what the flash returns to.
    haveBase_ = false;
    flashAge_ = 0.0f;
    Apply(Envelope(0.0f));
}

void SkyFlashes::OnDisable() {
    // Disabled in mid-flash, the sky would otherwise stay bright.
    if (flashAge_ >= 0.0f) Apply(0.0f);
    flashAge_ = -1.0f;
}

}  // namespace fw::content
