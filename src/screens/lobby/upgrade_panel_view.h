#pragma once
// The row of the three upgrade buttons under the bicycle: made from the button layout at
// creation, one per kind in kind order, and re-raising their clicks as one event with the kind.
// Its class-wide OnShow tells the first-upgrade tutorial which button to point at.
#include "platform/event.h"
#include "screens/framework/ui_element.h"
#include "screens/lobby/upgrade_button_view.h"

#include <string>
#include <vector>

namespace fw {

class UpgradePanelView : public UIElement {
public:
    static constexpr const char* kButtonPath = "LoomUI/LobbyView/UpgradeButton";

    engine::Event<UpgradeButtonKind> EventUpgrade;
    // Raised with the top-speed button when the panel is shown with the lobby.
    static engine::Event<UpgradeButtonView*>& OnShow();

    // The button layout and the buttons' height in the panel (UI units).
    std::string btnUpgradeRef = kButtonPath;
    float verticalOffset = 0.0f;

    void Awake() override;
    void OnDestroy() override;

    // The first button of that kind, or null.
    UpgradeButtonView* GetButton(UpgradeButtonKind aKind) const;
    const std::vector<engine::Ref<UpgradeButtonView>>& Buttons() const { return buttons; }
    void OnShowView();

private:
    void Button_Click(void* sender, const UpgradeButtonKind& kind);

    std::vector<engine::Ref<UpgradeButtonView>> buttons;
};

}  // namespace fw
