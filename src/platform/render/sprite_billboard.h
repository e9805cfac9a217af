#pragma once
// A flat picture that always turns to the camera (markers over riders, glints, signs seen from
// anywhere). Drawn with the particles: unlit, fogged, alpha blended or additive.
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"

#include <memory>

namespace fw::render {

using engine::Rect;
using engine::Vector2;

class SpriteBillboard final : public engine::Behaviour {
public:
    // White when null: the sprite is then a coloured quad (or disc when round).
    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};  // part of the texture shown (atlas sprites)
    Color color{1, 1, 1, 1};
    Vector2 size{1, 1};         // world units, before the object's scale
    Vector2 pivot{0.5f, 0.5f};  // the point of the sprite at the object's position
    BlendMode blend = BlendMode::Transparent;
    bool round = false;  // a disc cut from the quad
    // Turns only about the world's up axis (trees, posts) instead of facing the camera fully.
    bool lockUpAxis = false;
    bool fog = true;
    // Labels that must stay readable from afar: seen from further than growBeyond (metres, 0 for
    // never), the sprite grows with the distance, at most maxGrowth times, so that it keeps the
    // size on screen it has at growBeyond. It grows about its parent's position, so sprites
    // placed side by side below one parent (a flag beside a name) grow together and keep apart.
    float growBeyond = 0.0f;
    float maxGrowth = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    int registryIndex_ = -1;
};

}  // namespace fw::render
