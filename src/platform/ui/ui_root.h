#pragma once
// The top of a widget hierarchy: fixes how many UI units the screen spans and maps UI units to
// screen pixels. The UI is authored for a 828 x 1792 portrait screen; by default that whole
// reference rectangle stays visible, so a wider screen shows more width and a taller one more
// height (the active height). UI space has its origin at the centre of the screen.
#include "platform/behaviour.h"
#include "platform/mathf.h"

namespace fw::ui {

enum class UIScaling {
    Constrained,   // keep the reference rectangle on screen (fitWidth / fitHeight)
    FixedSize,     // the screen is always manualHeight units tall
    PixelPerfect,  // one UI unit per pixel
};

class UIRoot : public engine::Behaviour {
public:
    static constexpr int kReferenceWidth = 828;
    static constexpr int kReferenceHeight = 1792;

    UIScaling scaling = UIScaling::Constrained;
    // The reference screen in UI units: Constrained keeps it visible, FixedSize its height.
    int manualWidth = kReferenceWidth;
    int manualHeight = kReferenceHeight;
    bool fitWidth = true;
    bool fitHeight = true;
    // Drawing order among several roots: lower first.
    int order = 0;

    // Height of the screen in UI units.
    int ActiveHeight() const;
    // Screen pixels per UI unit, and its inverse.
    float PixelsPerUnit() const;
    float PixelSizeAdjustment() const { return 1.0f / PixelsPerUnit(); }
    // The screen in UI units: width and height, and the rectangle centred on the origin.
    engine::Vector2 Size() const;
    engine::Rect ScreenRect() const;
    // The screen's safe area (what no notch, cut-out or home indicator covers) in the same
    // units and space as ScreenRect.
    engine::Rect SafeRect() const;

    // The screen in pixels.
    int ScreenWidth() const;
    int ScreenHeight() const;
    // Pixels (origin bottom left) to UI space and back.
    engine::Vector2 ScreenToUI(engine::Vector2 pixels) const;
    engine::Vector2 UIToScreen(engine::Vector2 ui) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fw::ui
