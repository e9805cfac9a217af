#pragma once
// What the last ride of a run came to, for the summary a headless run prints: whether it
// finished or ended in a crash, after how long, how fast it went, on a track with rivals how many
// were placed on the last load, the place, and what the ride earned: the plate it landed on (or
// the bonus track's distance reward), the wallet after it, the knock-offs with their money and
// the coins picked up.
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"

#include <string>
#include <vector>

namespace fw {

class IBonusBonusTrackRewardCounter;
class ICoinSystem;
class IFinishCoinsSystem;
class ILeaderController;
class ILevelController;
class IMoneySystem;
class IPlayController;
class IPlayer;
class IWallet;
class IWayPathLoaderMover;

class RideReport : public engine::Behaviour {
public:
    enum class Outcome { None, Riding, Finished, Died };
    struct Facts {
        Outcome outcome = Outcome::None;
        float seconds = 0.0f;     // from the start to the finish or the crash (or until now)
        float topSpeed = 0.0f;    // metres per second
        float deathSpeed = 0.0f;  // metres per second in the last frame before the crash
        int rivals = -1;          // placed on the last load; -1 without a path mover
        int knocked = 0;          // rivals knocked off by the player in this ride
        int place = -1;           // in the race; -1 without a standing
        int plate = -1;           // coins of the plate paid in this ride; -1 for none
        std::string plateType;    // "Ruler" or "Darts"
        int bonusReward = -1;     // coins the finished bonus track paid; -1 on other tracks
        int wallet = -1;          // balance now; -1 without a wallet
        int knockMoney = 0;       // knock-off money earned in this ride
        int coins = 0;            // track coins picked up in this ride
    };

    Facts Ride() const;
    // ", finished in 52.4 s, top speed 71.3 km/h", ", died after 12.1 s at 45.0 km/h, top speed
    // 60.2 km/h", ", riding (not finished) for 30.0 s, top speed 50.0 km/h", each followed by
    // ", rivals 84" on a track with rivals, ", place 4", the earnings (", plate 250 (Darts)" or
    // ", no plate" after a finish, ", bonus 1180" on a finished bonus track), ", wallet 1250",
    // ", knocked 5 (money 500)" on a track with rivals and ", coins 12"; the parts whose
    // services are missing are left out. Empty before the first ride.
    std::string Summary() const;
    static std::string Format(const Facts& facts);

    void Update() override;
    void OnDisable() override;

private:
    void Find();
    void FindEarnings();
    // The ride last started, finished or not: what a landing after the finish still belongs to.
    bool LastRide() const;
    void BeginRide();
    void EndRide(Outcome outcome);
    void SetDeathSpeed(float speed);

    Facts facts_;
    float startTime_ = 0.0f;
    int searchCooldown_ = 0;

    engine::Ref<ILevelController> level_;
    engine::Ref<IPlayController> play_;
    engine::Ref<IPlayer> player_;
    engine::Ref<IWayPathLoaderMover> mover_;
    engine::ScopedConnection moverConnection_;
    engine::Ref<ILeaderController> leader_;
    engine::Ref<IWallet> wallet_;
    engine::Ref<IFinishCoinsSystem> finishCoins_;
    engine::ScopedConnection finishCoinsConnection_;
    engine::Ref<IMoneySystem> money_;
    engine::ScopedConnection moneyConnection_;
    engine::Ref<ICoinSystem> coins_;
    engine::ScopedConnection coinsConnection_;
    engine::Ref<IBonusBonusTrackRewardCounter> reward_;
    std::vector<engine::ScopedConnection> levelConnections_;
    engine::ScopedConnection playConnection_;
    std::vector<engine::ScopedConnection> playerConnections_;
};

}  // namespace fw
