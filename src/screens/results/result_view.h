#pragma once
// What the win and the fail screen share: the view fades in (ease-out sine) while its two panels
// slide in, and the completion callback runs once when both slides have ended; hiding slides the
// panels out and fades the view (ease-out cubic, half a second), then deactivates it and runs the
// callback. The native advert shows with the screen, in the view's own slot ("NativeSlot")
// fitted into the space between the shown panels (none when that space is too small for an
// advert a player could read; the advert manager's slot when the layout has none). A change of
// the screen's size puts the panels at their shown places at once and fits the slot again.
#include "platform/event.h"
#include "platform/object.h"
#include "platform/tween/tween.h"
#include "screens/framework/ui_element.h"
#include "screens/results/result_panels.h"

#include <functional>

namespace fw {

namespace ui {
class ViewLayout;
class Widget;
}  // namespace ui

class IOriginAdsRect;

class ResultView : public UIElement {
public:
    static constexpr float kFadeDuration = 0.5f;  // s
    // The advert slot: at most this wide, this far from each panel, and no advert below the
    // smallest width (all in view units).
    static constexpr float kAdsMaxSide = 600.0f;
    static constexpr float kAdsMargin = 16.0f;
    static constexpr float kAdsMinSide = 240.0f;

    ResultPanels panels;

    void OnComplete(std::function<void()> callback) { completeCallback = std::move(callback); }
    void OnDestroy() override;

protected:
    // Finds "TopPanel" and "BottomPanel" and follows the screen's size.
    void BindPanels(ui::ViewLayout& layout);
    void ShowPanels();
    void HidePanels();

private:
    float ScreenHeight();
    // Sizes and places the advert slot for a screen H units high; false when no advert fits.
    bool FitAdsSlot(float H);
    void ShowAds();
    void HideAds();
    void Fade(float to, tween::Ease ease, std::function<void()> done);
    void RunComplete();

    std::function<void()> completeCallback;
    engine::Ref<ui::Widget> adsSlotWidget;
    IOriginAdsRect* adsSlot = nullptr;
    engine::ScopedConnection resized;
    tween::Tween fade;
};

}  // namespace fw
