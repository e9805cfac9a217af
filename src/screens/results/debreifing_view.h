#pragma once
// The win screen of an ordinary track: the track, the place with its icon, the knock-offs and the
// reward (a rolling number), the falling multiplier over the claim button and the no-thanks
// button. Both panels slide in while the screen fades up; the claim and no-thanks callbacks run
// once per showing.
#include "contracts/screens/i_text_loader.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/results/result_view.h"
#include "screens/rewards/coins_container.h"
#include "screens/rewards/increase_counter.h"
#include "screens/rewards/win_answer.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

class DebreifingView : public ResultView {
public:
    static constexpr float kCoinsSpeed = 10.0f;

    engine::Ref<ui::Label> trackLabel, placeDescLabel, placeNumLabel, knocksDescLabel,
        knocksNumLabel, rewardDescLabel, rewardNumLabel;
    engine::Ref<ui::Sprite> placeIcon;
    engine::Ref<engine::Transform> rewardIcon;
    engine::Ref<UIButtonTrigger> claimButton, noThanksButton;
    engine::Ref<IncreaseCounter> counter;
    std::vector<std::string> placeIcons{"place_1", "place_2", "place_3", "place_other"};
    std::string trackFormat = "Track [FFC500]{0}[-]";
    ITextLoader* textLoader = nullptr;

    engine::Event<float> EventClaim;
    engine::Event<> EventNoThanks;

    // The layout component "DebreifingView"; its parts are found by their names in the layout.
    static void RegisterViewComponent();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void OnClaim(std::function<void(float)> callback) { answer.OnClaim(std::move(callback)); }
    void OnNoThanks(std::function<void()> callback) { answer.OnNoThanks(std::move(callback)); }

    void SetTrack(int track);
    void SetPlace(int place);
    void SetKnocks(int knocks);
    void SetReward(int coins);
    void ShowClaimButton(bool visible);
    void ShowNoThanksButton(bool visible);
    // The rounded target of the rolling reward; setting it rolls there.
    int Reward() const;
    void SetRewardAnimated(int coins);
    // The reward icon's position in the view's own space.
    engine::Vector3 GetCoinsSpawnPoint() const;
    CoinsContainer& Coins() { return coins; }

private:
    void Hook();
    void Unhook();
    void ClaimClicked();
    void NoThanksClicked();
    void Counter_EventChanged(void* sender, const int& value);

    CoinsContainer coins{kCoinsSpeed};
    WinAnswer answer;
    std::vector<engine::ScopedConnection> hooks;
};

}  // namespace fw
