#pragma once
// The game's entry to the rate prompt (a "rate" button calls it): starts a review attempt and
// relays the notice that the store's dialog was shown, which the profile remembers.
#include "contracts/liveops/i_game_rater.h"
#include "platform/behaviour.h"
#include "platform/subscriptions.h"

namespace fw {

class GameRater : public engine::Behaviour, public IGameRater {
public:
    static GameRater* instance;

    // Starts a review attempt when a GameRater exists.
    static void ShowRaterPopup();
    void Show() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void AndroidRateUs_ShowPopup(void* sender);
    engine::Subscriptions subscriptions;
};

}  // namespace fw
