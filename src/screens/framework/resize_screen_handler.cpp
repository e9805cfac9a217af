/*
 * Polls the pixel size and safe area in LateUpdate and, on a change, works out the size in UI
 * units, the scale and the insets before raising the event. All of these rest on the UI root found
 * in Awake.
 */
#include "screens/framework/resize_screen_handler.h"

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace fw {

engine::Connection ResizeScreenHandler::OnResize(
    std::function<void(engine::Vector2, float)> aCallback) {
    return EventResized.Add([callback = std::move(aCallback)](void*, const ScreenResizeArgs& e) {
        if (callback) callback(e.ScreenSize(), e.Scale());
    });
}

void ResizeScreenHandler::Awake() {
    t = transform();
    engine::GameObject* go = engine::GameObject::Find(uiRootName);
    uiRoot = go ? go->GetComponent<ui::UIRoot>() : nullptr;
    FW_ASSERT(uiRoot, fmt::format("Can't find `{}` on the scene!", uiRootName));
    // No real screen measures -1, so the first usable LateUpdate always counts as a change.
    prevWidth = -1;
    prevHeight = -1;
    width = static_cast<float>(defaultScreenWidth);
    height = static_cast<float>(defaultScreenHeight);
}

void ResizeScreenHandler::LateUpdate() {
    const int pixelWidth = engine::Screen::width();
    const int pixelHeight = engine::Screen::height();
    const engine::Rect safeArea = engine::Screen::safeArea();
    if (pixelWidth == prevWidth && pixelHeight == prevHeight && safeArea == prevSafeArea) return;
    // Leaves before the previous values are stored, so the next frame tries again.
    if (!uiRoot || pixelHeight <= 0) return;
    // An active height of 1280 on 1080 by 1920 pixels gives a width of 720.
    const double h = uiRoot->ActiveHeight();
    // Multiplied before dividing, so a size that divides evenly is not pushed up by rounding.
    width = static_cast<float>(std::ceil(h * pixelWidth / pixelHeight));
    height = static_cast<float>(std::ceil(h * pixelHeight / pixelHeight));
    scale = width / static_cast<float>(defaultScreenWidth);
    const engine::Rect screen = uiRoot->ScreenRect();
    const engine::Rect safe = uiRoot->SafeRect();
    // Clamped at zero, so a safe area reaching past the screen rectangle gives no negative inset.
    safeInsets = {std::max(0.0f, safe.x - screen.x), std::max(0.0f, screen.yMax() - safe.yMax()),
                  std::max(0.0f, screen.xMax() - safe.xMax()), std::max(0.0f, safe.y - screen.y)};
    EventResized.Invoke(this, ScreenResizeArgs({width, height}, scale));
    prevWidth = pixelWidth;
    prevHeight = pixelHeight;
    prevSafeArea = safeArea;
}

}  // namespace fw
