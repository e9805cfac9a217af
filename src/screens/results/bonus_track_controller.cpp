/*
 * Runs the screen that shows progress towards a bonus track and then moves on to the next level.
 * Showing it fills the bar in two steps and offers a play, advert or continue button to match the
 * progress. All three lead to RequestNextLevel, which loads at once or first lets a full bar be
 * seen. Two task sequences keep time: tm belongs to the current showing and is cleared when it
 * hides, while loadTm must outlive the hiding.
 */
#include "screens/results/bonus_track_controller.h"

#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/liveops/decision.h"
#include "contracts/liveops/i_remote_config.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/screen_lookup.h"

#include <cmath>

namespace fw {

void BonusTrackController::AddedToEngine(ecs::Engine& aEngine) {
    ScreenController::AddedToEngine(aEngine);
    if (view) view->textLoader = GetTextLoader();
}

void BonusTrackController::Update(float deltaTime) {
    // The delays in both sequences advance only through these calls.
    if (tm) tm->Update(deltaTime);
    if (loadTm) loadTm->Update(deltaTime);
}

void BonusTrackController::Show() {
    // The BonusTrack test's variant opens the screen or skips it; without the test configured
    // the screen shows.
    auto* config = engine::FindObjectOfType<IRemoteConfig>();
    if (Decision* decision = config ? config->GetDecisionOf(AbTestId::BonusTrack) : nullptr) {
        decision->Execute();
        return;
    }
    engine::Log::Warning("[BonusTrackController] no BonusTrack decision; showing the progress");
    ShowView();
}

// Without a counter the progress is 0, so the screen behaves as if nothing had been gained.
float BonusTrackController::CounterProgress() const {
    return bonusTrackCounter ? bonusTrackCounter->Progress01() : 0.0f;
}

void BonusTrackController::ShowView() {
    if (!view) return;
    shown = true;
    nextLevelRequested = false;
    // After a bonus track the bar starts empty; otherwise it starts where the counter stood when
    // the track began, so the later fill shows what this track added.
    const bool playedBonus = levelController && levelController->IsBonusTrack();
    const float current =
        playedBonus || !bonusTrackCounter ? 0.0f : bonusTrackCounter->ProgressAtTrackStart01();
    view->SetTotal(1.0f);
    view->SetProgress(current);
    ScreenController::ShowView();
    if (auto* ads = FindAds()) ads->hideOriginAds();
    view->OnContinue([this] { RequestNextLevel(); });
    tm = std::make_unique<ecs::TaskSequence>();
    // This first fill goes to the value the bar already has; its callback chooses the button. The
    // gain becomes visible with the second fill, after kSecondFillDelay.
    FillProgress(current, [this, current] {
        if (!view) return;
        // Compared with a total of 1: a full counter gives 1 and brings the play button, while a
        // start of 0.4 with the counter now at 0.6 gives 0.4 and leads to the advert offer.
        const float toFill = CounterProgress() == 1.0f ? 1.0f : current;
        if (std::abs(view->TotalProgress() - toFill) < kProgressEpsilon) {
            view->ShowPlayButton(true);
            view->OnPlay([this] { PlayHandler(); });
        } else {
            auto* ads = FindAds();
            if (ads && ads->isRewardedAvailable(IKXAdsManager::gift_mfzs)) {
                view->ShowAddButton(true);
                view->OnAdd([this] { AddHandler(); });
            }
        }
        tm = std::make_unique<ecs::TaskSequence>();
        tm->Delay(kSecondFillDelay)
            .Do([this] {
                // Read when the delay ends rather than captured beforehand, so the bar goes to the
                // counter's value at that moment.
                const float now = CounterProgress();
                FillProgress(now, nullptr);
                if (now == 1.0f && view) view->SetProgress(1.0f);
            })
            .Delay(kContinueDelay)
            .Do([this] {
                // Offered only while the bar is short of its total and no level has been asked
                // for; a full bar leaves the way on to the play button.
                if (view && !nextLevelRequested && view->CurrentProgress() < view->TotalProgress())
                    view->ShowContinueButton(true);
            });
    });
}

void BonusTrackController::HideView() {
    // Done before the shown test, so pending steps stop even if the screen is already hidden.
    // loadTm is left running on purpose: PlayHandler hides the screen while the load is still
    // being timed.
    if (tm) tm->Clear();
    if (!shown) return;
    shown = false;
    ScreenController::HideView();
}

BonusTrackController& BonusTrackController::SetProgress(float value) {
    if (view) view->SetProgress(value);
    return *this;
}

BonusTrackController& BonusTrackController::SetTotal(float value) {
    if (view) view->SetTotal(value);
    return *this;
}

// Without a view the callback is dropped and never runs, so nothing essential may depend on it
// alone.
BonusTrackController& BonusTrackController::FillProgress(float value,
                                                         std::function<void()> callback) {
    if (view) view->FillProgress(value, std::move(callback));
    return *this;
}

BonusTrackController& BonusTrackController::OnContinue(std::function<void()> callback) {
    if (view) view->OnContinue(std::move(callback));
    return *this;
}

BonusTrackController& BonusTrackController::OnPlay(std::function<void()> callback) {
    if (view) view->OnPlay(std::move(callback));
    return *this;
}

BonusTrackController& BonusTrackController::OnAdd(std::function<void()> callback) {
    if (view) view->OnAdd(std::move(callback));
    return *this;
}

void BonusTrackController::PlayHandler() {
    // Must come before HideView: RequestNextLevel tests shown, and on a hidden screen it would
    // load at once instead of waiting for the full bar.
    RequestNextLevel();
    HideView();
}

void BonusTrackController::AddHandler() {
    // While the advert runs the screen offers nothing else.
    if (tm) tm->Clear();
    auto* ads = FindAds();
    if (!ads) {
        RequestNextLevel();
        return;
    }
    ads->showRewarded(IKXAdsManager::gift_mfzs, [this](bool granted) {
        if (granted) {
            if (view) view->ShowContinueButton(false);
            // The counter is filled before RequestNextLevel reads it, so a granted reward can take
            // the full-bar path. An advert that grants nothing still leads to the next level.
            if (auto* counter = bonusTrackCounter.Get()) counter->SetFullProgress();
        }
        RequestNextLevel();
    });
}

void BonusTrackController::RequestNextLevel() {
    // One load per showing: a second press (or the advert's answer after a continue) must not
    // load a track past the next one.
    if (nextLevelRequested && shown) return;
    nextLevelRequested = true;
    if (view) view->ShowContinueButton(false);
    // Only a full bar on a visible screen is worth waiting for; at 0.6, for example, the level
    // loads immediately.
    if (CounterProgress() != 1.0f || !view || !shown) {
        LoadNextLevel();
        return;
    }
    // Drops the steps ShowView still has pending, which could otherwise restart the fill.
    if (tm) tm->Clear();
    FillProgress(CounterProgress(), nullptr);
    // Timed here rather than from the fill's end: the play button hides the screen (and stops
    // its fill) right after asking for the next level.
    loadTm = std::make_unique<ecs::TaskSequence>();
    loadTm->Delay(BonusTrackView::kFillDuration + kFullBarHold).Do([this] { LoadNextLevel(); });
}

void BonusTrackController::LoadNextLevel() {
    // After the play button the screen is already hidden, and the shown flag makes this second
    // call pass without effect.
    HideView();
    auto load = [this] {
        if (auto* lobby = FindScreen<ILobbyController>(GetGame())) lobby->Show();
        if (auto* scenes = sceneManager.Get()) scenes->LoadNextLevel();
    };
    // With a loading screen, the lobby and the level change wait until its Show has completed;
    // without one they run straight away.
    if (auto* loading = FindScreen<LoadingController>(GetGame()))
        loading->Show().OnComplete([load](LoadingController&) { load(); });
    else
        load();
}

}  // namespace fw
