#pragma once
// One upgrade button of the lobby (top speed, handling or finish bonus): its icon, caption,
// effect, level and cost, and whether it is paid with coins or by watching an advert. Every
// setter stores its value and redraws the button; a click is raised only while it is enabled.
#include "platform/event.h"
#include "platform/object.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/framework/ui_element.h"

#include <string>
#include <vector>

namespace fw {

// The lobby's names for the upgrade kinds speed, handling and finish bonus.
enum class UpgradeButtonKind {
    MaxSpeed = 0,
    Steering = 1,
    ExtraBonus = 2,
};

class UpgradeButtonView : public UIElement {
public:
    struct KindItem {
        UpgradeButtonKind kind;
        std::string nameKey;
        std::string spriteName;
    };
    // Alpha of a button that cannot be bought now.
    static constexpr float kDisabledAlpha = 0.65f;

    engine::Event<UpgradeButtonKind> EventClick;

    // Widgets, found by name below the button when it wakes.
    engine::Ref<UIButtonTrigger> buttonRef;
    engine::Ref<ui::Sprite> iconRef;
    engine::Ref<ui::Label> valueRef;
    engine::Ref<ui::Label> captionRef;
    engine::Ref<ui::Label> levelRef;
    engine::Ref<ui::Label> costRef;
    engine::Ref<ui::Sprite> costIconRef;
    engine::Ref<ui::Sprite> levelBgRef;
    engine::Ref<ui::Sprite> costBgRef;

    std::vector<KindItem> kinds{{UpgradeButtonKind::MaxSpeed, "AbilityMaxSpeed", "speed"},
                                {UpgradeButtonKind::Steering, "AbilitySteering", "steering"},
                                {UpgradeButtonKind::ExtraBonus, "AbilityCoinsBonus", "coins"}};
    std::string coinsIconSpriteName = "coin";
    std::string adIconSpriteName = "ad";
    // The text of a rewarded upgrade; the lobby sets it in the player's language.
    std::string freeUpgradeText = "免费升级";

    void Awake() override;
    void OnDestroy() override;

    UpgradeButtonKind Kind() const { return kind; }
    bool IsEnabled() const { return isEnabled; }
    bool RewardedRequired() const { return rewardedRequired; }
    int Cost() const { return cost; }
    int Level() const { return level; }

    UpgradeButtonView& SetTitle(std::string value);
    UpgradeButtonView& SetKind(UpgradeButtonKind value);
    UpgradeButtonView& SetValue(std::string value);
    UpgradeButtonView& SetLevel(int value);
    UpgradeButtonView& SetCost(int value);
    UpgradeButtonView& SetEnable(bool value);
    UpgradeButtonView& SetRewardedRequired(bool value);

    // "{0:0,0}" of the invariant culture: thousands separated by commas, at least two digits;
    // 0 reads "0".
    static std::string FormatCost(int coins);

private:
    void Redraw();
    void Button_Click(void* sender);

    UpgradeButtonKind kind = UpgradeButtonKind::MaxSpeed;
    std::string value;
    std::string title;
    int level = 0;
    int cost = 0;
    bool isEnabled = true;
    bool rewardedRequired = false;
    engine::Connection clickConnection;
};

}  // namespace fw
