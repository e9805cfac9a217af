/*
 * Drives the win screen as timed sequences that Update advances. ShowView wires the view's answers
 * to View_Claim and View_NoThanks; both end in the same steps: roll the reward to 0, spawn coins,
 * raise the coin bar, then call NextLevel and HideView. `tm` holds the current step and is
 * replaced by NewSequence, while `nextLevel` runs apart from it, so the move to the progress
 * screen survives a replaced `tm`. Other screens are looked up when needed and skipped when
 * absent.
 */
#include "screens/results/debreifing_controller.h"

#include "contracts/finish/claim_factor_args.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/screens/i_bonus_track_controller.h"
#include "contracts/screens/i_flying_coins_controller.h"
#include "contracts/screens/i_in_game_controller.h"
#include "contracts/shell/i_wallet.h"
#include "screens/framework/screen_lookup.h"

namespace fw {

namespace {

// Where coins fly when there is no in-game coin bar: the top right corner, where it sits.
constexpr engine::Vector3 kDefaultCashBar{300.0f, 820.0f, 0.0f};

}  // namespace

void DebreifingController::AddedToEngine(ecs::Engine& aEngine) {
    ScreenController::AddedToEngine(aEngine);
    if (view) view->textLoader = GetTextLoader();
}

void DebreifingController::Update(float deltaTime) {
    if (tm) tm->Update(deltaTime);
    if (nextLevel) nextLevel->Update(deltaTime);
}

// Drops the steps still waiting in `tm` and returns an empty sequence to fill, so starting a
// payout also cancels a no-thanks offer that has not appeared yet.
ecs::TaskSequence& DebreifingController::NewSequence() {
    // The sequence running an action must outlive it: an action that starts the next one keeps
    // the old alive until the frame's update is done with it.
    if (tm) {
        tm->Clear();
        if (ecs::Engine* e = GetEngine())
            e->CallDelayed(0.0f, [old = std::shared_ptr<ecs::TaskSequence>(std::move(tm))] {});
    }
    tm = std::make_unique<ecs::TaskSequence>();
    return *tm;
}

IDebreifingController& DebreifingController::SetTrack(int track) {
    if (view) view->SetTrack(track);
    return *this;
}

IDebreifingController& DebreifingController::SetPlace(int place) {
    if (view) view->SetPlace(place);
    return *this;
}

IDebreifingController& DebreifingController::SetKnocks(int knocks) {
    if (view) view->SetKnocks(knocks);
    return *this;
}

IDebreifingController& DebreifingController::SetReward(int coins) {
    if (view) view->SetReward(coins);
    return *this;
}

void DebreifingController::ShowView() {
    if (!view) return;
    shown = true;
    // Clears the factor claimed in an earlier showing, so that it cannot multiply this one.
    aFactorUserClaim = 1.0f;
    ScreenController::ShowView();
    view->OnComplete([this] {
        load.Invoke(this);
        RunCompleteCallback();
    });
    view->OnClaim([this](float factor) { View_Claim(factor); });
    view->OnNoThanks([this] { View_NoThanks(); });
    // Without a coins system the number given through SetReward stays.
    if (auto* coins = finishCoinsSystem.Get()) view->SetReward(coins->AmountCurrentLevel());
    auto* ads = FindAds();
    // Has to follow the showing, because DebreifingView::Show hides both buttons. With no rewarded
    // advert ready, the player gets only the delayed no-thanks button.
    view->ShowClaimButton(ads && ads->isRewardedAvailable(IKXAdsManager::level_win_mfzs));
    NewSequence().Delay(kNoThanksDelay).Do([this] { ShowNoThanksButton(true); });
}

void DebreifingController::HideView() {
    // The payout and the step to the next level both close the screen; it closes once.
    if (!shown) return;
    // Cleared before the base call, so a nested HideView returns at once.
    shown = false;
    ScreenController::HideView();
}

void DebreifingController::ShowNoThanksButton(bool visible) {
    if (view) view->ShowNoThanksButton(visible);
}

// With no ads manager, or an advert that is not granted, this falls back to View_NoThanks, which
// pays out without using the stored factor.
void DebreifingController::View_Claim(float factor) {
    aFactorUserClaim = factor;
    if (view) view->ShowClaimButton(false);
    auto* ads = FindAds();
    if (!ads) {
        View_NoThanks();
        return;
    }
    engine::Ref<DebreifingView> v = view;
    ads->showRewarded(IKXAdsManager::level_win_mfzs, [this, v](bool granted) {
        // The advert can answer much later; if the view is gone by then, the result is ignored.
        if (!v) return;
        if (!granted) {
            View_NoThanks();
            return;
        }
        if (auto* a = FindAds()) a->OnInGame(true);
        NewSequence().Delay(kClaimDelay).Do([this] {
            ShowCoinAnimation([this] {
                const int factor = ClaimFactorArgs(aFactorUserClaim).ClaimFactor();
                const int base = finishCoinsSystem ? finishCoinsSystem->AmountCurrentLevel() : 0;
                // Only the extra share is added: with a claim factor of 3 and 20 plate coins, the
                // wallet gets (3 - 1) * 20 = 40.
                if (auto* w = wallet.Get()) w->AddMoney((factor - 1) * base);
            });
        });
    });
}

void DebreifingController::ShowCoinAnimation(std::function<void()> onComplete) {
    RunCoinAnimation(ClaimFactorArgs(aFactorUserClaim).ClaimFactor(), std::move(onComplete));
}

void DebreifingController::RunCoinAnimation(int factor, std::function<void()> onComplete) {
    if (!view) return;
    auto& seq = NewSequence();
    if (factor > 1) view->SetRewardAnimated(view->Reward() * factor);
    // Captured once, because the steps below send the view's number to 0 and can no longer read
    // the amount from it.
    const int coins = view->Reward();
    seq.Delay(kRewardHold)
        .Do([this, coins] {
            if (view) view->SetRewardAnimated(0);
            SpawnCoins(coins);
        })
        .Delay(kCoinStep)
        .Do([this, coins] { AddToCoinBar(coins); })
        .Delay(kCoinStep)
        .Do([this, onComplete = std::move(onComplete)] {
            NextLevel();
            HideView();
            if (onComplete) onComplete();
        });
}

void DebreifingController::View_NoThanks() {
    if (!view) return;
    view->ShowClaimButton(false);
    const int coins = view->Reward();
    view->SetRewardAnimated(0);
    SpawnCoins(coins);
    NewSequence()
        .Delay(kCoinStep)
        .Do([this, coins] { AddToCoinBar(coins); })
        .Delay(kCoinStep)
        .Do([this] {
            NextLevel();
            HideView();
        });
    if (auto* ads = FindAds()) ads->OnInGame(false);
}

// The number of sprites does not scale with the reward: 5 and 500 both spawn 40 coins, and 0
// spawns none.
void DebreifingController::SpawnCoins(int reward) {
    auto* flying = FindScreen<IFlyingCoinsController>(GetGame());
    if (!flying || !view) return;
    auto* inGame = FindScreen<IInGameController>(GetGame());
    const engine::Vector3 to = inGame ? inGame->GetCashBarPosition() : kDefaultCashBar;
    flying->SpawnCoins(GetAmountOfCoinsByReward(reward), view->GetCoinsSpawnPoint(), to);
}

// Moves only the in-game number, from 100 to 120 for a reward of 20; the wallet is not touched
// here.
void DebreifingController::AddToCoinBar(int reward) {
    if (auto* inGame = FindScreen<IInGameController>(GetGame()))
        inGame->SetCoinsTarget(inGame->Coins() + reward);
}

// Calling this again replaces the sequence and restarts the one-second wait. Its HideView normally
// finds the screen already closed by the payout and does nothing.
void DebreifingController::NextLevel() {
    nextLevel = std::make_unique<ecs::TaskSequence>();
    nextLevel->Delay(kNextLevelDelay).Do([this] {
        HideView();
        if (auto* progress = FindScreen<IBonusTrackController>(GetGame())) progress->Show();
    });
}

}  // namespace fw
