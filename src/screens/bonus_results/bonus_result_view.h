#pragma once
// What the two result views of a bonus track share: the top bar with the track caption, the
// bottom bar with the reward and the distance ridden, two buttons (claim and no thanks on the
// win view, revive and continue on the fail view), the entrance and exit of the bars, and the
// reward number that rolls (speed 10) instead of jumping. Widgets are found by name in the view's
// layout when it wakes.
#include "contracts/screens/i_text_loader.h"
#include "platform/event.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "screens/bonus_results/panel_slide.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/framework/ui_element.h"
#include "screens/rewards/coins_container.h"

#include <functional>
#include <string>

namespace fw {

class IKXAdsManager;

class BonusResultView : public UIElement {
public:
    // Caption of the track: the bonus-track text and its number.
    std::string trackFormat = "{0} [FFC500]{1}[-]";
    ITextLoader* texts = nullptr;
    IKXAdsManager* ads = nullptr;
    // Raised when the bars have slid in.
    engine::Event<> EventShown;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    // Runs once when the current show or hide has ended.
    void OnComplete(std::function<void()> callback) { completeCallback = std::move(callback); }

    void SetTrack(int bonusTrack);
    // A ready caption written to the track label unchanged.
    void SetTrackCaption(const std::string& caption);
    // Metres.
    void SetDistance(int metres);
    // Jumps to the reward.
    void SetReward(int coins);
    // The rolling number's target (rounded).
    int Reward() const;
    // Rolls the shown reward to a new target.
    void AnimateReward(int coins);
    // Where the flying coins start: the reward icon in the view's own space.
    engine::Vector3 GetCoinsSpawnPoint() const;

    UIButtonTrigger* PrimaryButton() const { return primary.Get(); }
    UIButtonTrigger* SecondaryButton() const { return secondary.Get(); }
    void ShowPrimaryButton(bool visible);
    void ShowSecondaryButton(bool visible);
    ui::Label* RewardLabel() const { return rewardValue.Get(); }
    ui::Label* DistanceLabel() const { return distanceValue.Get(); }
    ui::Label* TrackLabel() const { return trackLabel.Get(); }

    // Distance and reward as the labels write them: "0" for 0, else "0,0" (and "m" for metres).
    static std::string RewardText(int coins);
    static std::string DistanceText(int metres);

protected:
    // Names of the two buttons in the layout and the texts they and the captions carry.
    virtual const char* PrimaryName() const = 0;
    virtual const char* SecondaryName() const = 0;
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnPrimaryClick() {}
    virtual void OnSecondaryClick() {}
    std::string Text(TextId id) const;

    engine::Ref<ui::Widget> top, bottom, rewardIcon;
    engine::Ref<ui::Label> trackLabel, rewardCaption, rewardValue, distanceCaption, distanceValue;
    engine::Ref<UIButtonTrigger> primary, secondary;
    CoinsContainer coins{10.0f};
    PanelSlide slide;

private:
    void Finished();
    std::function<void()> completeCallback;
    engine::Connection primaryClick, secondaryClick;
    int shownHeight = -1;
    ScreenSafeInsets shownInsets;
};

}  // namespace fw
