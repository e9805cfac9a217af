#pragma once
// Lightning over a storm track: now and then the sky and the ambient light flash white for a
// moment, twice in quick succession, and fade back. Only the look changes; the flashes draw from
// a generator of their own, never the game's shared one, so the rides stay as they were.
#include "platform/behaviour.h"
#include "platform/random.h"
#include "platform/render/render_settings.h"

namespace fw::content {

class SkyFlashes final : public engine::Behaviour {
public:
    // seed: the track's, so that every ride of a track flashes alike.
    void SetSeed(std::uint32_t seed) { rng_ = engine::Xorshift128(seed * 2654435761u + 7u); }

    static constexpr float kFlashSeconds = 0.45f;  // both strokes and the fade

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // 0 to 1: how bright the flash is t seconds after it began.
    static float Envelope(float t);
    void Apply(float brightness);

    engine::Xorshift128 rng_{1u};
    float untilNext_ = 4.0f;  // seconds of game time
    float flashAge_ = -1.0f;  // seconds since the flash began, below 0 between flashes
    bool haveBase_ = false;
    render::RenderSettings base_;
};

}  // namespace fw::content
