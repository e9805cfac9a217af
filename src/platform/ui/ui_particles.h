#pragma once
// A widget that draws the particle system on its own object on the screen instead of in the
// world: every particle a sprite of an atlas, placed in the widget's own space (UI units, so the
// system's sizes, speeds and shape are in UI units too), turned by its rotation, coloured and
// sized over its life as the system says, and faded with the widget. It sets the system's render
// mode to Screen, so no camera draws the same particles in the world. Sparkles behind a button,
// a burst over a reward.
#include <memory>
#include <string>

#include "platform/object.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/widget.h"

namespace fw::render {
class ParticleSystem;
}  // namespace fw::render

namespace fw::ui {

class ViewFieldReader;

class UIParticles : public Widget {
public:
    // Builds the system and the widget of a layout node of type "Particles" (see ViewLoader):
    // "sprite", "atlas", and the system's "duration", "looping", "playOnAwake", "startDelay",
    // "unscaledTime", "maxParticles", "seed", "lifetime", "speed", "size", "startRotation",
    // "angularVelocity" (each a number or [min, max]), "colors" (a list: each particle takes
    // one), "rate" (per second), "bursts" ([[seconds, count], ...]), "shape" ("Point", "Sphere",
    // "Hemisphere", "Cone", "Box"), "radius", "angle", "drag", "drift" ([x, y] UI units per
    // second), "sizeOverLife" and "alphaOverLife" ([[time 0..1, value], ...]).
    static UIParticles* Create(engine::GameObject& go, const ViewFieldReader& fields);

    // The atlas; without one, the toolkit's default atlas.
    void SetAtlas(std::shared_ptr<SpriteAtlas> value) { atlas_ = std::move(value); }
    const std::string& SpriteName() const { return spriteName_; }
    void SetSpriteName(std::string value) { spriteName_ = std::move(value); }

    // The system on this object (null, logged once, when it has none).
    render::ParticleSystem* System();

    void Awake() override;
    void OnFill(UIGeometry& geometry) override;

private:
    const SpriteAtlas* ResolveAtlas() const;

    std::shared_ptr<SpriteAtlas> atlas_;
    std::string spriteName_;
    engine::Ref<render::ParticleSystem> system_;
    bool warned_ = false;
};

}  // namespace fw::ui
