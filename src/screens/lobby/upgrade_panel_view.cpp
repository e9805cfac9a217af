/*
 * Creates one button per upgrade kind, spreads them across the panel's width and passes their
 * clicks on as EventUpgrade with the panel as sender; OnShowView offers the first button to the
 * listeners of a static event shared by all panels.
 */
#include "screens/lobby/upgrade_panel_view.h"

#include "screens/framework/object_factory.h"

#include <cmath>

namespace fw {

engine::Event<UpgradeButtonView*>& UpgradePanelView::OnShow() {
    static engine::Event<UpgradeButtonView*> event;
    return event;
}

void UpgradePanelView::Awake() {
    UIElement::Awake();
    // A second Awake must not build a second row.
    if (!buttons.empty()) return;
    // A width of 640 gives s = 320 and buttons at x = -320, 0 and 320.
    const float s = std::round(static_cast<float>(Width()) / 2.0f);
    // Top speed must stay first, since OnShowView hands out buttons.front().
    const UpgradeButtonKind kinds[] = {UpgradeButtonKind::MaxSpeed, UpgradeButtonKind::Steering,
                                       UpgradeButtonKind::ExtraBonus};
    float x = -s;
    for (UpgradeButtonKind kind : kinds) {
        auto* button = ObjectFactory::Create<UpgradeButtonView>(btnUpgradeRef, transform());
        if (!button) break;
        button->SetPosition({x, verticalOffset});
        button->SetKind(kind);
        button->EventClick.Add(this, &UpgradePanelView::Button_Click);
        buttons.emplace_back(button);
        x += s;
    }
}

void UpgradePanelView::OnDestroy() {
    for (auto& button : buttons)
        if (button) button->EventClick.Remove(this, &UpgradePanelView::Button_Click);
    buttons.clear();
}

UpgradeButtonView* UpgradePanelView::GetButton(UpgradeButtonKind aKind) const {
    for (const auto& button : buttons)
        if (button && button->Kind() == aKind) return button.Get();
    return nullptr;
}

void UpgradePanelView::OnShowView() {
    if (OnShow().empty() || buttons.empty()) return;
    OnShow().Invoke(this, buttons.front().Get());
}

void UpgradePanelView::Button_Click(void*, const UpgradeButtonKind& kind) {
    EventUpgrade.Invoke(this, kind);
}

}  // namespace fw
