/*
 * Creates a game object under a parent, positions it, and for sprites and labels adds the
 * component and applies its settings before returning it. Both component builders go through
 * MakeNode, so placement is the same for each.
 */
#include "platform/ui/widget_builders.h"

#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/ui/font_library.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"

namespace fw::ui {

engine::GameObject* MakeNode(const std::string& name, engine::Transform* parent, float x, float y) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    // Local z is set to 0; rotation and scale stay as created.
    go->transform()->SetLocalPosition({x, y, 0.0f});
    return go;
}

Sprite* MakeSprite(const std::string& name, engine::Transform* parent,
                   std::shared_ptr<SpriteAtlas> atlas, const std::string& sprite, int w, int h,
                   float x, float y, engine::Color color, int depth) {
    auto* s = MakeNode(name, parent, x, y)->AddComponent<Sprite>();
    // The pointer arrived by value and is handed on here, so atlas must not be used after this
    // line.
    s->SetAtlas(std::move(atlas));
    s->SetSpriteName(sprite);
    s->SetDimensions(w, h);
    s->SetColor(color);
    s->SetDepth(depth);
    return s;
}

Label* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                 int size, float x, float y, engine::Color color, int depth, bool bold) {
    auto* l = MakeNode(name, parent, x, y)->AddComponent<Label>();
    l->SetText(text);
    l->SetFontSize(size);
    l->SetColor(color);
    l->SetDepth(depth);
    // Otherwise the label keeps the style it was created with.
    if (bold) l->SetFontStyle(FontStyle::Bold);
    return l;
}

}  // namespace fw::ui
