/*
 * Keeps the state of one upgrade button and derives its whole look from it. Awake binds the
 * widgets, connects the click and draws once; after that the setters can be chained, at the price
 * of a full redraw per call. Redraw settles isEnabled first, because visibility and alpha depend
 * on it. A click that passes carries the button's kind to the listeners of EventClick.
 */
#include "screens/lobby/upgrade_button_view.h"

#include "contracts/liveops/i_kx_ads_manager.h"
#include "platform/game_object.h"
#include "platform/ui/view_layout.h"

#include <fmt/format.h>

namespace fw {

namespace {

// Switches the whole game object, not just the component; null is ignored.
void SetVisible(engine::Component* c, bool visible) {
    if (c) c->gameObject()->SetActive(visible);
}

}  // namespace

void UpgradeButtonView::Awake() {
    UIElement::Awake();
    if (const auto* layout = GetComponent<ui::ViewLayout>()) {
        buttonRef = layout->Find<UIButtonTrigger>("Button");
        iconRef = layout->Find<ui::Sprite>("Icon");
        valueRef = layout->Find<ui::Label>("Value");
        captionRef = layout->Find<ui::Label>("Caption");
        levelRef = layout->Find<ui::Label>("Level");
        costRef = layout->Find<ui::Label>("Cost");
        costIconRef = layout->Find<ui::Sprite>("CostIcon");
        levelBgRef = layout->Find<ui::Sprite>("LevelBg");
        costBgRef = layout->Find<ui::Sprite>("CostBg");
    }
    if (auto* button = buttonRef.Get())
        clickConnection = button->EventClick.Add(this, &UpgradeButtonView::Button_Click);
    Redraw();
}

void UpgradeButtonView::OnDestroy() {
    clickConnection.Disconnect();
}

void UpgradeButtonView::Button_Click(void*) {
    if (isEnabled) EventClick.Invoke(this, kind);
}

UpgradeButtonView& UpgradeButtonView::SetTitle(std::string v) {
    title = std::move(v);
    Redraw();
    return *this;
}

UpgradeButtonView& UpgradeButtonView::SetKind(UpgradeButtonKind v) {
    kind = v;
    Redraw();
    return *this;
}

UpgradeButtonView& UpgradeButtonView::SetValue(std::string v) {
    value = std::move(v);
    Redraw();
    return *this;
}

UpgradeButtonView& UpgradeButtonView::SetLevel(int v) {
    level = v;
    Redraw();
    return *this;
}

UpgradeButtonView& UpgradeButtonView::SetCost(int v) {
    cost = v;
    Redraw();
    return *this;
}

UpgradeButtonView& UpgradeButtonView::SetEnable(bool v) {
    isEnabled = v;
    Redraw();
    return *this;
}

UpgradeButtonView& UpgradeButtonView::SetRewardedRequired(bool v) {
    rewardedRequired = v;
    Redraw();
    return *this;
}

std::string UpgradeButtonView::FormatCost(int coins) {
    if (coins == 0) return "0";
    // A single digit gets a leading zero, so 5 becomes "05". The sign is added at the end so that
    // it does not count as a digit in the grouping.
    std::string digits = fmt::format("{:02d}", coins < 0 ? -coins : coins);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in where the number of digits left is a multiple of three: 1234567 has n =
        // 7, so i = 1 and i = 4 give 1,234,567.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return coins < 0 ? "-" + out : out;
}

void UpgradeButtonView::Redraw() {
    // A rewarded upgrade can only be bought while an advert is there to pay for it.
    if (rewardedRequired && isEnabled) {
        // Without an ads manager or an available advert the button becomes disabled. The result
        // goes into isEnabled itself, so Button_Click and IsEnabled follow it too.
        auto* ads = engine::FindObjectOfType<IKXAdsManager>();
        isEnabled = ads && ads->isRewardedAvailable(IKXAdsManager::fast_mfzs);
    }
    if (auto* icon = iconRef.Get()) {
        std::string sprite;
        // The first match wins, and a kind with no entry hides the icon.
        for (const KindItem& item : kinds)
            if (item.kind == kind) {
                sprite = item.spriteName;
                break;
            }
        icon->SetSpriteName(sprite);
        SetVisible(icon, !sprite.empty());
    }
    if (captionRef) captionRef->SetText(title);
    if (valueRef) valueRef->SetText(value);
    if (levelRef) levelRef->SetText(fmt::format("{}", level));
    SetVisible(costRef.Get(), isEnabled);
    SetVisible(costIconRef.Get(), isEnabled);
    SetVisible(costBgRef.Get(), isEnabled);
    SetVisible(levelBgRef.Get(), isEnabled);
    SetVisible(levelRef.Get(), isEnabled);
    SetAlpha(isEnabled ? 1.0f : kDisabledAlpha);
    // Set even while the label is hidden; a rewarded upgrade shows its text in place of the coin
    // cost.
    if (costRef) costRef->SetText(rewardedRequired ? freeUpgradeText : FormatCost(cost));
    if (costIconRef)
        costIconRef->SetSpriteName(rewardedRequired ? adIconSpriteName : coinsIconSpriteName);
}

}  // namespace fw
