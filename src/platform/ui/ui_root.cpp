/*
 * Derives the scale between UI units and pixels from the current screen size. ActiveHeight picks
 * the screen's height in units, PixelsPerUnit divides the pixel height by it, and the sizes,
 * rectangles and conversions build on these two. Nothing is cached, so a resized screen or a
 * changed setting counts from the next call.
 */
#include "platform/ui/ui_root.h"

#include <algorithm>
#include <cmath>

#include "platform/application.h"
#include "platform/input.h"
#include "platform/ui/ui_module.h"

namespace fw::ui {

int UIRoot::ScreenWidth() const {
    // At least 1: a zero width would make the aspect zero, and ActiveHeight divides by it.
    return std::max(1, engine::Screen::width());
}
int UIRoot::ScreenHeight() const {
    return std::max(1, engine::Screen::height());
}

int UIRoot::ActiveHeight() const {
    const int sh = ScreenHeight();
    const float aspect = static_cast<float>(ScreenWidth()) / static_cast<float>(sh);
    const int mw = std::max(1, manualWidth), mh = std::max(1, manualHeight);
    switch (scaling) {
        case UIScaling::PixelPerfect:
            return sh;
        case UIScaling::FixedSize:
            return mh;
        case UIScaling::Constrained:
            break;
    }
    const float reference = static_cast<float>(mw) / static_cast<float>(mh);
    const int byWidth = static_cast<int>(std::lround(static_cast<float>(mw) / aspect));
    // The default reference aspect is 828 / 1792, about 0.462. A 1080 x 2400 screen (0.45) is
    // narrower, so its height becomes 828 / 0.45 = 1840 units; a 1920 x 1080 screen is wider and
    // keeps 1792.
    if (fitWidth && fitHeight) return aspect < reference ? byWidth : mh;
    if (fitWidth) return byWidth;
    return mh;
}

float UIRoot::PixelsPerUnit() const {
    return static_cast<float>(ScreenHeight()) / static_cast<float>(std::max(1, ActiveHeight()));
}

engine::Vector2 UIRoot::Size() const {
    const float h = static_cast<float>(ActiveHeight());
    return {h * static_cast<float>(ScreenWidth()) / static_cast<float>(ScreenHeight()), h};
}

engine::Rect UIRoot::ScreenRect() const {
    engine::Vector2 s = Size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

engine::Rect UIRoot::SafeRect() const {
    const engine::Rect px = engine::Screen::safeArea();
    const engine::Vector2 lo = ScreenToUI({px.x, px.y});
    const engine::Vector2 hi = ScreenToUI({px.xMax(), px.yMax()});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

engine::Vector2 UIRoot::ScreenToUI(engine::Vector2 p) const {
    const float k = PixelSizeAdjustment();
    // With 1840 units on a 1080 x 2400 screen, k is 1840 / 2400 and pixel (0, 0) becomes (-414,
    // -920).
    return {(p.x - static_cast<float>(ScreenWidth()) * 0.5f) * k,
            (p.y - static_cast<float>(ScreenHeight()) * 0.5f) * k};
}

engine::Vector2 UIRoot::UIToScreen(engine::Vector2 ui) const {
    const float k = PixelsPerUnit();
    return {ui.x * k + static_cast<float>(ScreenWidth()) * 0.5f,
            ui.y * k + static_cast<float>(ScreenHeight()) * 0.5f};
}

void UIRoot::OnEnable() {
    UIModule::Get().AddRoot(this);
}

void UIRoot::OnDisable() {
    // FindModule rather than Get, so that disabling a root does not create the module.
    if (auto* m = engine::Application::Current().FindModule<UIModule>()) m->RemoveRoot(this);
}

}  // namespace fw::ui
