#pragma once
// The fail screen of a bonus track: the bonus track's caption, the reward and the distance
// reached, the revive button (a rewarded advert) and the continue button that gives the bonus
// track up and pays what was ridden.
#include "screens/bonus_results/bonus_result_view.h"

#include <functional>

namespace fw {

class BonusFailView : public BonusResultView {
public:
    BonusFailView() { trackFormat = "{0} {1}"; }

    // One-shot callbacks, each cleared after its call.
    void OnContinue(std::function<void()> callback) { continueCallback = std::move(callback); }
    void OnRevive(std::function<void()> callback) { reviveCallback = std::move(callback); }
    void ShowReviveButton(bool visible) { ShowPrimaryButton(visible); }
    void ShowContinueButton(bool visible) { ShowSecondaryButton(visible); }

    void Revive();
    void Continue();

protected:
    const char* PrimaryName() const override { return "ReviveButton"; }
    const char* SecondaryName() const override { return "ContinueButton"; }
    void OnShow() override;
    void OnPrimaryClick() override { Revive(); }
    void OnSecondaryClick() override { Continue(); }

private:
    std::function<void()> continueCallback;
    std::function<void()> reviveCallback;
};

}  // namespace fw
