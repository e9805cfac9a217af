/*
 * Polls the safe area every frame and anchors the strip again only when the rectangle differs from
 * the last one applied. Showing and hiding share a single alpha tween, so a new fade replaces the
 * one still running. A safe area set by hand takes the place of the screen's from the next frame
 * on.
 */
#include "liveops/ads/banner_bg_view.h"

#include "contracts/shell/i_game.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/sprite.h"

#include <algorithm>
#include <cmath>

namespace fw {

void BannerBGView::Start() {
    game = engine::FindObjectOfType<IGame>();
}

void BannerBGView::SetSafeArea(float aX, float aY, float aWidth, float aHeight) {
    faceSafeArea = {aX, aY, aWidth, aHeight};
    isFakeSafeArea = true;
}

engine::Rect BannerBGView::GetSafeArea() const {
    return isFakeSafeArea ? faceSafeArea : engine::Screen::safeArea();
}

void BannerBGView::Update() {
    const engine::Rect area = GetSafeArea();
    // The last area starts as all zeros, so the first non-zero area lays the strip out without a
    // separate call from Start.
    if (area != lastSafeArea) ApplySafeArea(area);
}

void BannerBGView::ApplySafeArea(engine::Rect area) {
    lastSafeArea = area;
    auto* sprite = spriteRef.Get();
    engine::Transform* root = game ? game->UIRoot() : nullptr;
    const float offset = area.y * 0.5f;
    const float scale = std::clamp(engine::Screen::dpi() / defaultDpi, 0.0f, 1.0f);
    // With area.y 68 and 163 dpi the scale is 0.5 and the top is 34 + 68 = 102; from 326 dpi up
    // the scale stays 1 and the top is 170.
    const float top = offset + bannerHeight * scale;
    if (sprite && root)
        sprite->SetAnchor(root, 0.0f, -10, 0.0f, -10, 1.0f, 10, 0.0f,
                          static_cast<int>(std::lround(top)));
    const std::string name = gameObject()->name();
    engine::Log::Info(
        "New safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}", name,
        area.x, area.y, area.width, area.height, engine::Screen::width(), engine::Screen::height());
    engine::Log::Info("BannerHeight: {}, Offset: {}, Current DPI: {}", bannerHeight * scale, offset,
                      engine::Screen::dpi());
}

void BannerBGView::Fade(float to, bool easeOut) {
    // Two live tweens would both write the alpha, so the old one has to end first.
    if (tweenAlpha.IsActive()) tweenAlpha.Kill();
    // The tween's functions hold their own reference and test it on each call, since the sprite
    // can be destroyed during the half second.
    engine::Ref<ui::Sprite> sprite = spriteRef;
    if (!sprite) return;
    tweenAlpha = tween::TweenModule::Tweens()
                     .To<float>([sprite] { return sprite ? sprite->Alpha() : 0.0f; },
                                [sprite](float a) {
                                    if (sprite) sprite->SetAlpha(a);
                                },
                                to, 0.5f)
                     .SetEase(easeOut ? tween::Ease::OutSine : tween::Ease::InSine);
}

void BannerBGView::ShowHandler() {
    // A show starts from fully transparent even in the middle of a fade, while a hide starts from
    // the present alpha.
    if (auto* sprite = spriteRef.Get()) sprite->SetAlpha(0.0f);
    Fade(1.0f, true);
}

void BannerBGView::HideHandler() {
    Fade(0.0f, false);
}

void BannerBGView::OnDestroy() {
    if (tweenAlpha.IsActive()) tweenAlpha.Kill();
}

}  // namespace fw
