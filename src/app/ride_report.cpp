/*
 * Keeps a running account of the current or last ride and turns it into one line of text. The
 * search in Find and FindEarnings fills weak spots as services come and go, and hooks their
 * events; Update polls rivals, place and wallet, while the event handlers fill in the rest of the
 * facts. BeginRide clears the account and sets the outcome to Riding, and EndRide closes it once.
 * Most handlers test the outcome first, so an event outside a ride leaves the account alone. Ride
 * and Summary can be read at any moment, also in mid-ride.
 */
#include "app/ride_report.h"

#include "contracts/finish/i_bonus_bonus_track_reward_counter.h"
#include "contracts/finish/i_coin_system.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/finish/i_money_system.h"
#include "contracts/race/i_leader_controller.h"
#include "contracts/race/i_way_path_loader_mover.h"
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_wallet.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "race/paths/enemy_active.h"

#include <fmt/format.h>

#include <algorithm>

namespace fw {

namespace {
// Metres per second to kilometres per hour: 20 m/s is 72 km/h.
constexpr float kKmh = 3.6f;
}

RideReport::Facts RideReport::Ride() const {
    Facts f = facts_;
    // While riding, the stored seconds are still 0, so the time so far goes into the copy; EndRide
    // writes the final value into facts_.
    if (f.outcome == Outcome::Riding) f.seconds = engine::Time::time() - startTime_;
    return f;
}

std::string RideReport::Summary() const {
    return Format(Ride());
}

// Builds the tail of the line first, then puts the part that depends on the outcome in front of
// it. A count of -1 leaves its part out, while 0 is printed: a bonus reward of 0 gives ", bonus
// 0".
std::string RideReport::Format(const Facts& f) {
    const std::string top = fmt::format("top speed {:.1f} km/h", f.topSpeed * kKmh);
    // Despite its name this string gathers the whole tail, from the rivals to the coins.
    std::string rivals = f.rivals < 0 ? std::string() : fmt::format(", rivals {}", f.rivals);
    if (f.place > 0) rivals += fmt::format(", place {}", f.place);
    if (f.plate >= 0)
        rivals += fmt::format(", plate {} ({})", f.plate, f.plateType);
    else if (f.outcome == Outcome::Finished && f.bonusReward < 0 && f.wallet >= 0)
        rivals += ", no plate";
    if (f.bonusReward >= 0) rivals += fmt::format(", bonus {}", f.bonusReward);
    if (f.wallet >= 0) rivals += fmt::format(", wallet {}", f.wallet);
    // Knock-offs are tied to the rivals count, not to their own value, so a track with rivals and
    // no hits still says "knocked 0".
    if (f.rivals >= 0) {
        rivals += fmt::format(", knocked {}", f.knocked);
        if (f.knockMoney > 0) rivals += fmt::format(" (money {})", f.knockMoney);
    }
    // Coins have no missing value of their own; the wallet's presence decides whether they are
    // printed.
    if (f.wallet >= 0) rivals += fmt::format(", coins {}", f.coins);
    switch (f.outcome) {
        case Outcome::None:
            return {};
        case Outcome::Riding:
            return fmt::format(", riding (not finished) for {:.1f} s, {}{}", f.seconds, top,
                               rivals);
        case Outcome::Finished:
            return fmt::format(", finished in {:.1f} s, {}{}", f.seconds, top, rivals);
        case Outcome::Died:
            return fmt::format(", died after {:.1f} s at {:.1f} km/h, {}{}", f.seconds,
                               f.deathSpeed * kKmh, top, rivals);
    }
    // Each of the four outcomes returns inside the switch, so this only serves a value outside the
    // enumeration.
    return {};
}

void RideReport::Update() {
    Find();
    // The path mover goes with its track; the count of its last load stays.
    if (const IWayPathLoaderMover* mover = mover_.Get())
        facts_.rivals = static_cast<int>(mover->Enemies().size());
    // The standing freezes at the finish gate by itself.
    if (const ILeaderController* leader = leader_.Get(); leader && LastRide())
        facts_.place = leader->CurrentPosition();
    // Read in every outcome, so money paid in after the ride has ended still shows in the balance.
    if (const IWallet* wallet = wallet_.Get()) facts_.wallet = wallet->Money();
}

// False after a crash: the place then keeps its last value from the ride, and a plate landing is
// not counted.
bool RideReport::LastRide() const {
    return facts_.outcome == Outcome::Riding || facts_.outcome == Outcome::Finished;
}

// Runs as part of Find's search. The refs that carry an event are tested before connecting, so a
// service already held is not subscribed a second time and its events are not counted twice.
void RideReport::FindEarnings() {
    if (!leader_) leader_ = engine::FindObjectOfType<ILeaderController>();
    if (!wallet_) wallet_ = engine::FindObjectOfType<IWallet>();
    if (!reward_) reward_ = engine::FindObjectOfType<IBonusBonusTrackRewardCounter>();
    if (!finishCoins_) {
        finishCoinsConnection_ = {};
        if (auto* finish = engine::FindObjectOfType<IFinishCoinsSystem>()) {
            finishCoins_ = finish;
            // The landing comes after the finish: it belongs to the ride just finished.
            finishCoinsConnection_ =
                finish->ClaimPlate().Add([this](void*, const FinishCoinsClaimArgs& e) {
                    if (!LastRide()) return;
                    facts_.plate = e.Value();
                    // Type 1 is reported as "Darts" and any other value as "Ruler".
                    facts_.plateType = e.FinishType() == 1 ? "Darts" : "Ruler";
                });
        }
    }
    if (!money_) {
        moneyConnection_ = {};
        if (auto* money = engine::FindObjectOfType<IMoneySystem>()) {
            money_ = money;
            moneyConnection_ = money->TakeMoneyByEnemyDestroy().Add(
                [this](void*, const TakeMoneyByEnemyDestroyArgs& e) {
                    // Added up over the ride, and unlike the plate no longer taken once the finish
                    // is passed.
                    if (facts_.outcome == Outcome::Riding) facts_.knockMoney += e.Value();
                });
        }
    }
    if (!coins_) {
        coinsConnection_ = {};
        if (auto* coins = engine::FindObjectOfType<ICoinSystem>()) {
            coins_ = coins;
            coinsConnection_ = coins->Claim().Add([this](void*, const CoinClaimArgs&) {
                if (facts_.outcome == Outcome::Riding) ++facts_.coins;
            });
        }
    }
}

// The handlers capture this, so the connections go when the report is disabled. The refs they
// belong to are emptied with them: Find subscribes only where a ref is empty, and a ref left
// filled would keep its events unconnected after enabling again. The leader, wallet and reward
// refs have no connection and can stay.
void RideReport::OnDisable() {
    levelConnections_.clear();
    playConnection_ = {};
    playerConnections_.clear();
    level_.Reset();
    play_.Reset();
    player_.Reset();
    moverConnection_ = {};
    mover_.Reset();
    finishCoinsConnection_ = {};
    moneyConnection_ = {};
    coinsConnection_ = {};
    finishCoins_.Reset();
    money_.Reset();
    coins_.Reset();
}

void RideReport::Find() {
    if (level_ && play_ && player_ && mover_ && coins_ && finishCoins_) return;
    // The rider comes and goes with the tracks; look for what is missing every few frames.
    if (searchCooldown_-- > 0) return;
    // With 5 here the next five calls return at the check above and the sixth searches again.
    searchCooldown_ = 5;
    FindEarnings();
    if (!level_) {
        levelConnections_.clear();
        if (auto* level = engine::FindObjectOfType<ILevelController>()) {
            level_ = level;
            levelConnections_.push_back(level->LevelComplete().Add(
                [this](void*, const LevelArgs&) { EndRide(Outcome::Finished); }));
            // The level controller measures the crash: time since the start, last speed.
            levelConnections_.push_back(
                level->LevelFail().Add([this](void*, const LevelFailArgs& e) {
                    // Taken before EndRide changes the outcome. Died counts too, because the
                    // player's Die event may already have closed this ride; the level's figures
                    // then replace those. After a finish it is false, and a late failure changes
                    // nothing.
                    const bool thisRide =
                        facts_.outcome == Outcome::Riding || facts_.outcome == Outcome::Died;
                    EndRide(Outcome::Died);
                    if (!thisRide) return;
                    // Overwrites the time EndRide has just measured.
                    facts_.seconds = e.Time();
                    SetDeathSpeed(e.Velocity());
                }));
        }
    }
    if (!play_) {
        playConnection_ = {};
        if (auto* play = engine::FindObjectOfType<IPlayController>()) {
            play_ = play;
            playConnection_ =
                play->StartPlaying().Add([this](void*, const LevelArgs&) { BeginRide(); });
        }
    }
    if (!mover_) {
        moverConnection_ = {};
        if (auto* mover = engine::FindObjectOfType<IWayPathLoaderMover>()) {
            mover_ = mover;
            moverConnection_ = mover->PlayerDestroyEnemy().Add([this](void*) {
                if (facts_.outcome == Outcome::Riding) ++facts_.knocked;
            });
        }
    }
    if (!player_) {
        playerConnections_.clear();
        if (auto* player = engine::FindObjectOfType<IPlayer>()) {
            player_ = player;
            playerConnections_.push_back(
                player->ChangeVelocity().Add([this](void*, const VelocityChangeArgs& e) {
                    // Keeps the peak: readings of 12, 18 and 15 leave 18.
                    if (facts_.outcome == Outcome::Riding)
                        facts_.topSpeed = std::max(facts_.topSpeed, e.Velocity());
                }));
            playerConnections_.push_back(player->Finish().Add([this](void*, const FinishArgs&) {
                EndRide(Outcome::Finished);
                // The bonus track pays its distance at the finish (the level may have reported
                // the finish first).
                const ILevelController* level = level_.Get();
                // The outcome is tested again because EndRide does nothing for a ride that has
                // already ended in a crash, which must not be credited with a reward.
                if (facts_.outcome == Outcome::Finished && level && level->IsBonusTrack())
                    if (const auto* reward = reward_.Get())
                        facts_.bonusReward = static_cast<int>(reward->RewardAmount());
            }));
            playerConnections_.push_back(player->Die().Add([this](void*, const PlayerDieArgs& e) {
                // Read before EndRide, which would make it false. If the level's failure came
                // first, its crash speed stands.
                const bool riding = facts_.outcome == Outcome::Riding;
                EndRide(Outcome::Died);
                if (riding) SetDeathSpeed(engine::Vec3::Magnitude(e.Velocity()));
            }));
        }
    }
}

void RideReport::SetDeathSpeed(float speed) {
    facts_.deathSpeed = speed;
    // The last frame before the crash can be a touch faster than any physics step reported.
    facts_.topSpeed = std::max(facts_.topSpeed, speed);
}

// Rivals and wallet describe the track and the balance, not the ride, so they survive the reset;
// the rest returns to its defaults, and Update fills in the place again.
void RideReport::BeginRide() {
    const int rivals = facts_.rivals;
    const int wallet = facts_.wallet;
    facts_ = Facts{};
    facts_.rivals = rivals;
    facts_.wallet = wallet;
    facts_.outcome = Outcome::Riding;
    startTime_ = engine::Time::time();
}

void RideReport::EndRide(Outcome outcome) {
    // The first ending wins. A finish can be reported by both the level and the player; the second
    // report finds the outcome changed and leaves the time as it was.
    if (facts_.outcome != Outcome::Riding) return;
    facts_.outcome = outcome;
    facts_.seconds = engine::Time::time() - startTime_;
}

}  // namespace fw
