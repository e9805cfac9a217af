/*
 * Covers the strips between the screen's edges and the safe area with four black sprites.
 * LateUpdate builds them through Attach when the root or the bands are gone, and lays them out
 * again only when the safe area differs from the one last shown.
 */
#include "app/safe_area_preview.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui/panel.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"

namespace fw {

void SafeAreaPreview::Attach() {
    // The start scenes' roots go with their scenes; the bands follow to the next root.
    root = engine::FindObjectOfType<ui::UIRoot>();
    // Forgets the last layout, so that LateUpdate places the new bands even if the safe area has
    // not changed.
    shown = {-1, -1, -1, -1};
    if (!root) return;
    auto* panel = engine::GameObject::Create("SafeAreaPreview", root->transform());
    auto* group = panel->AddComponent<ui::Panel>();
    group->SetDepth(kDepth);
    bands = panel->transform();
    top = Band("Notch");
    bottom = Band("HomeIndicator");
    left = Band("LeftEdge");
    right = Band("RightEdge");
}

ui::Sprite* SafeAreaPreview::Band(const char* name) {
    auto* go = engine::GameObject::Create(name, bands.Get());
    auto* sprite = go->AddComponent<ui::Sprite>();
    sprite->SetSpriteName("white");
    sprite->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    return sprite;
}

void SafeAreaPreview::LateUpdate() {
    if (!root || !bands) Attach();
    if (!root) return;
    const engine::Rect screen = root->ScreenRect();
    const engine::Rect safe = root->SafeRect();
    if (safe == shown) return;
    shown = safe;
    // Each band spans the strip between the screen's edge and the safe area's.
    auto place = [](ui::Sprite* band, float x0, float y0, float x1, float y1) {
        if (!band) return;
        // Adding 0.5 before the cast rounds to the nearest whole unit: 43.6 becomes 44.
        band->SetDimensions(static_cast<int>(x1 - x0 + 0.5f), static_cast<int>(y1 - y0 + 0.5f));
        band->transform()->SetLocalPosition({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, 0.0f});
        // An edge without an inset gives a strip under one unit thick, which is hidden.
        band->gameObject()->SetActive(x1 - x0 >= 1.0f && y1 - y0 >= 1.0f);
    };
    // Top and bottom take the full width; left and right fill only the height between them, so the
    // corners are not covered twice.
    place(top.Get(), screen.x, safe.yMax(), screen.xMax(), screen.yMax());
    place(bottom.Get(), screen.x, screen.y, screen.xMax(), safe.y);
    place(left.Get(), screen.x, safe.y, safe.x, safe.yMax());
    place(right.Get(), safe.xMax(), safe.y, screen.xMax(), safe.yMax());
}

}  // namespace fw
