/*
 * Runs the payout as timed steps on one task sequence, tm, which moves on only through Update.
 * ShowView offers the claim and, later, the refusal. A claim leads through the rewarded advert to
 * RunCoinAnimation, and a refusal, a missing ads manager or an unfinished advert leads to
 * NoThanksHandler. Both payouts empty the reward display, fly coins, raise the coin bar, open the
 * progress screen and hide this one. Only the claim adds money to the wallet.
 */
#include "screens/bonus_results/bonus_debreifing_controller.h"

#include "contracts/finish/i_bonus_bonus_track_reward_counter.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/screens/i_bonus_track_controller.h"
#include "contracts/screens/i_flying_coins_controller.h"
#include "contracts/screens/i_in_game_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_wallet.h"
#include "platform/game_object.h"
#include "screens/bonus_results/bonus_view_components.h"
#include "screens/framework/screen_lookup.h"

namespace fw {

BonusDebreifingController::BonusDebreifingController() {
    RegisterBonusViewComponents();
}

void BonusDebreifingController::AddedToEngine(ecs::Engine& aEngine) {
    ScreenController::AddedToEngine(aEngine);
    // The base call comes first, because the view is read right after it.
    if (view) view->texts = GetTextLoader();
}

void BonusDebreifingController::Update(float deltaTime) {
    tm.Update(deltaTime);
}

IKXAdsManager* BonusDebreifingController::Ads() {
    // Looked up on first use, and again on later calls for as long as none is found.
    if (!adsManager) adsManager = engine::FindObjectOfType<IKXAdsManager>();
    return adsManager;
}

int BonusDebreifingController::BaseReward() const {
    const int plates = finishCoinsSystem ? finishCoinsSystem->AmountCurrentLevel() : 0;
    // A missing source counts as 0, and the cast drops any fraction: 30 plate coins and a distance
    // reward of 12.7 give 42.
    const int distance = bonusBonusTrackRewardCounter
                             ? static_cast<int>(bonusBonusTrackRewardCounter->RewardAmount())
                             : 0;
    return plates + distance;
}

BonusDebreifingController& BonusDebreifingController::SetTrack(int track) {
    if (view) view->SetTrack(track);
    return *this;
}

BonusDebreifingController& BonusDebreifingController::SetDistance(int metres) {
    if (view) view->SetDistance(metres);
    return *this;
}

BonusDebreifingController& BonusDebreifingController::SetReward(int coins) {
    if (view) view->SetReward(coins);
    return *this;
}

void BonusDebreifingController::FillView() {
    // Needs an existing view, which is not tested here.
    view->ads = Ads();
    view->OnClaim([this](float factor) { ClaimHandler(factor); });
    view->OnNoThanks([this] { NoThanksHandler(); });
    SetTrack(levelController ? levelController->BonusTrackId() : 0);
    SetDistance(bonusBonusTrackRewardCounter
                    ? static_cast<int>(bonusBonusTrackRewardCounter->Distance())
                    : 0);
    SetReward(BaseReward());
}

void BonusDebreifingController::AttachHandlers() {
    if (view) shownConnection = view->EventShown.Add([this](void*) { load.Invoke(this); });
}

void BonusDebreifingController::DetachHandlers() {
    shownConnection.Disconnect();
}

void BonusDebreifingController::ShowView() {
    // Steps left from an earlier showing are dropped before the new ones are queued.
    tm.Clear();
    ScreenController::ShowView();
    if (!view) return;
    if (auto* inGame = FindScreen<IInGameController>(GetGame()))
        inGame->HideAllElements().ShowCoins(true).Show();
    IKXAdsManager* ads = Ads();
    // Without an advert ready to play the claim button stays hidden, and only the no-thanks button
    // appears after its wait.
    view->ShowClaimButton(ads && ads->isRewardedAvailable(IKXAdsManager::double_mfzs));
    tm.Delay(kNoThanksDelay).Do([this] {
        if (view) view->ShowNoThanksButton(true);
    });
}

void BonusDebreifingController::HideView() {
    ScreenController::HideView();
}

void BonusDebreifingController::ClaimHandler(float factor) {
    // Both buttons go before the event and the advert, so a claim cannot be pressed twice.
    view->ShowClaimButton(false);
    view->ShowNoThanksButton(false);
    const ClaimFactorArgs args(factor);
    claimReward.Invoke(this, args);
    IKXAdsManager* ads = Ads();
    if (!ads) {
        NoThanksHandler();
        return;
    }
    const int claimFactor = args.ClaimFactor();
    // The callback may run after this method has returned, so it keeps its own copy of the factor.
    ads->showRewarded(IKXAdsManager::double_mfzs, [this, claimFactor](bool watched) {
        if (!watched) {
            // An advert not watched to its end pays as no thanks does.
            NoThanksHandler();
            return;
        }
        if (IKXAdsManager* a = Ads()) a->OnInGame(true);
        // The no-thanks offer may have come up while the advert was on; the claim has answered.
        if (view) view->ShowNoThanksButton(false);
        // Also drops the delayed no-thanks step if it is still waiting, so the button cannot
        // appear during the payout.
        tm.Clear();
        tm.Delay(kAfterAdvertDelay).Do([this, claimFactor] {
            RunCoinAnimation(static_cast<float>(claimFactor), [this, claimFactor] {
                // The base amount was paid at the finish; the claim adds the extra shares.
                if (wallet) wallet->AddMoney((claimFactor - 1) * BaseReward());
            });
        });
    });
}

void BonusDebreifingController::NoThanksHandler() {
    if (IKXAdsManager* ads = Ads()) ads->OnInGame(false);
    view->ShowClaimButton(false);
    view->ShowNoThanksButton(false);
    tm.Clear();
    // Remembered before the display runs down to 0, because the coin bar step needs the full
    // amount later. The wallet is not touched on this path. The bar rises after 0.75 s and the
    // screen closes after 1.5 s.
    rememberedReward = view->Reward();
    view->AnimateReward(0);
    SpawnCoins(rememberedReward);
    tm.Delay(kCoinStepDelay)
        .Do([this] { AddToCoinBar(rememberedReward); })
        .Delay(kCoinStepDelay)
        .Do([this] {
            OpenProgressWindow();
            Hide();
            if (auto* inGame = FindScreen<IInGameController>(GetGame())) inGame->Hide();
        });
}

void BonusDebreifingController::RunCoinAnimation(float factor, std::function<void()> onComplete) {
    // The steps queued here take 1.5 + 0.75 + 0.75 = 3 s in all, and onComplete runs only when the
    // last one is reached.
    tm.Clear();
    if (!view) return;
    if (factor > 1.0f) view->AnimateReward(view->Reward() * static_cast<int>(factor));
    rememberedReward = view->Reward();
    // Held through a shared pointer, so that copies of the step's closure refer to the same
    // callback.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    tm.Delay(kShowMultipliedDelay)
        .Do([this] {
            view->AnimateReward(0);
            SpawnCoins(rememberedReward);
        })
        .Delay(kCoinStepDelay)
        .Do([this] { AddToCoinBar(rememberedReward); })
        .Delay(kCoinStepDelay)
        .Do([this, done] {
            OpenProgressWindow();
            Hide();
            if (auto* inGame = FindScreen<IInGameController>(GetGame())) inGame->Hide();
            // Moved out and emptied before the call, so the callback cannot run a second time.
            auto callback = std::move(*done);
            *done = nullptr;
            if (callback) callback();
        });
}

void BonusDebreifingController::SpawnCoins(int reward) {
    auto* coins = FindScreen<IFlyingCoinsController>(GetGame());
    auto* inGame = FindScreen<IInGameController>(GetGame());
    // The number of flying coins does not follow the reward: 5 and 500 both send 40, and 0 sends
    // none.
    const int amount = GetAmountOfCoinsByReward(reward);
    if (!coins || amount == 0) return;
    const engine::Vector3 to = inGame ? inGame->GetCashBarPosition() : engine::Vector3{0.0f};
    coins->SpawnCoins(amount, view->GetCoinsSpawnPoint(), to);
}

void BonusDebreifingController::AddToCoinBar(int reward) {
    // Raises only the displayed amount; the wallet is paid elsewhere.
    if (auto* inGame = FindScreen<IInGameController>(GetGame()))
        inGame->SetCoinsTarget(inGame->Coins() + reward);
}

void BonusDebreifingController::OpenProgressWindow() {
    // The level is marked complete before the progress screen opens, so the screen can already
    // show it.
    if (levelController) levelController->SetLevelComplete();
    if (auto* progress = FindScreen<IBonusTrackController>(GetGame())) progress->Show();
}

}  // namespace fw
