#pragma once
// Small builders for screens put together in code rather than from a layout file (the
// platform's own overlays): an object placed under a parent, a sprite and a label on one.
// Positions are local, in the parent's UI units (pixels of the reference screen).
#include "platform/mathf.h"
#include "platform/ui/sprite_atlas.h"

#include <memory>
#include <string>

namespace fw::engine {
class GameObject;
class Transform;
}  // namespace fw::engine

namespace fw::ui {

class Label;
class Sprite;

engine::GameObject* MakeNode(const std::string& name, engine::Transform* parent, float x = 0.0f,
                             float y = 0.0f);

// A sprite of the atlas, w × h units, tinted and drawn at the depth.
Sprite* MakeSprite(const std::string& name, engine::Transform* parent,
                   std::shared_ptr<SpriteAtlas> atlas, const std::string& sprite, int w, int h,
                   float x, float y, engine::Color color, int depth);

// A label of the text at the font size (units), tinted and drawn at the depth.
Label* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                 int size, float x, float y, engine::Color color, int depth, bool bold = false);

}  // namespace fw::ui
