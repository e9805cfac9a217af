#pragma once
// The game's own exit panel, for stores without an exit dialog of their own: the game's time
// stands still while it shows and it asks for the "exit_game" interstitial; its exit button ends
// the game, its cancel and close buttons close it and restore the time scale stored on opening.
#include "platform/object.h"
#include "platform/sdk/panel_base.h"

namespace fw {

namespace ui {
class Button;
}  // namespace ui

class ExitView : public sdk::PanelBase {
public:
    static float tmpTimeScale;

    // --- set in the scene (or the view's layout)
    engine::Ref<ui::Button> exitBtn;
    engine::Ref<ui::Button> cancelBtn;
    engine::Ref<ui::Button> closeBtn;
    engine::Ref<engine::GameObject> disableUiView;

    void Show() override;
    void Close();

    // The view component "ExitView" (fields exitBtn, cancelBtn, closeBtn, disableUiView).
    static void RegisterViewComponent();

    void Start() override;

private:
    void Exit();
    bool started = false;
};

}  // namespace fw
