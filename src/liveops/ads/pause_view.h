#pragma once
// The pause panel the in-game restart button opens: the game's time stands still while it
// shows, it asks for the "pause" interstitial and shows the native advert; its exit button
// closes it and raises OnExitClick (the in-game screen restarts the level), its cancel button
// closes it. Opening it twice keeps the time scale stored the first time; closing always sets 1.
// The native advert shows in the panel's own slot (without one, in the ads manager's).
#include "contracts/liveops/i_pause_view.h"
#include "platform/object.h"
#include "platform/sdk/panel_base.h"

namespace fw {

namespace ui {
class Button;
}  // namespace ui

class OriginAdsRect;

class PauseView : public sdk::PanelBase, public IPauseView {
public:
    static PauseView* instance;
    static float tmpTimeScale;

    // --- set in the scene (or the view's layout)
    engine::Ref<ui::Button> pauseBtn;
    engine::Ref<ui::Button> cancelBtn;
    engine::Ref<engine::GameObject> disableUiView;
    engine::Ref<OriginAdsRect> originAds;

    void Show() override;
    void Close() override;
    bool IsShowing() const override { return isShowing; }

    // The view component "PauseView" (fields pauseBtn, cancelBtn, disableUiView, originAds:
    // names; originAds names the object carrying the panel's OriginAdsRect).
    static void RegisterViewComponent();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Exit();
    bool started = false;
};

}  // namespace fw
