/*
 * Forwards rate requests to AndroidRateUs and, while enabled, passes its ShowPopup event on as
 * IGameRater::ShowPopup with this object as sender.
 */
#include "liveops/rate/game_rater.h"

#include "liveops/rate/android_rate_us.h"

namespace fw {

GameRater* GameRater::instance = nullptr;

void GameRater::Awake() {
    instance = this;
}

void GameRater::OnDestroy() {
    // A newer rater may have replaced this one; then its pointer stays.
    if (instance == this) instance = nullptr;
}

void GameRater::ShowRaterPopup() {
    if (instance) AndroidRateUs::ShowRaterPopup();
}

void GameRater::Show() {
    AndroidRateUs::ShowRaterPopup();
}

void GameRater::OnEnable() {
    subscriptions.Add(AndroidRateUs::ShowPopup(), this, &GameRater::AndroidRateUs_ShowPopup);
}

void GameRater::OnDisable() {
    subscriptions.Clear();
}

void GameRater::AndroidRateUs_ShowPopup(void*) {
    IGameRater::ShowPopup().Invoke(this);
}

}  // namespace fw
