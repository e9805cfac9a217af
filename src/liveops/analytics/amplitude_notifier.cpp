/*
 * Passes events of the level, play, settings, money and finish services on to StatsWrapper::Track,
 * with the properties written as strings. OnEnable looks up each service and subscribes if it is
 * there; an absent one is skipped. The path mover has a subscription set of its own, because it is
 * looked up again after each scene load while the other subscriptions stay until OnDisable. Except
 * for the level start and the two settings switches, every record takes its level name from
 * Level() at the moment of the event.
 */
#include "liveops/analytics/amplitude_notifier.h"

#include "contracts/finish/finish_coins_args.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/finish/i_money_system.h"
#include "contracts/finish/money_args.h"
#include "contracts/liveops/ab_mode.h"
#include "contracts/race/i_way_path_loader_mover.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_user_config.h"
#include "liveops/analytics/stats_wrapper.h"
#include "platform/game_object.h"

#include <fmt/format.h>

namespace fw {

void AmplitudeNotifier::OnEnable() {
    levelController = engine::FindObjectOfType<ILevelController>();
    // The lookup may find nothing, so each service is tested before its events are used; the
    // remaining services are still connected.
    if (auto* level = levelController.Get()) {
        subscriptions.Add(level->LevelStart(), this,
                          &AmplitudeNotifier::LevelController_LevelStart);
        subscriptions.Add(level->LevelFail(), this, &AmplitudeNotifier::LevelController_LevelFail);
        subscriptions.Add(level->LevelComplete(), this,
                          &AmplitudeNotifier::LevelController_LevelComplete);
        subscriptions.Add(level->LevelRestart(), this,
                          &AmplitudeNotifier::LevelController_LevelRestart);
        subscriptions.Add(level->LevelStuckRestart(), this,
                          &AmplitudeNotifier::LevelController_LevelStuckRestart);
        subscriptions.Add(level->LevelContinue(), this,
                          &AmplitudeNotifier::LevelController_LevelContinue);
    }
    playController = engine::FindObjectOfType<IPlayController>();
    if (auto* play = playController.Get())
        subscriptions.Add(play->StartPlaying(), this,
                          &AmplitudeNotifier::PlayController_StartPlaying);
    abTest = engine::FindObjectOfType<IABTest>();
    userConfig = engine::FindObjectOfType<IUserConfig>();
    if (auto* profile = userConfig.Get()) {
        subscriptions.Add(profile->ChangeSoundStatus(), this,
                          &AmplitudeNotifier::UserConfig_ChangeSoundStatus);
        subscriptions.Add(profile->ChangeVibroStatus(), this,
                          &AmplitudeNotifier::UserConfig_ChangeVibroStatus);
    }
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* scenes = sceneManager.Get())
        subscriptions.Add(scenes->SceneLoadComplete(), this,
                          &AmplitudeNotifier::SceneManager_SceneLoadComplete);
    // The knock-off money and the plates' pay are long-lived services of the main scene.
    moneySystem = engine::FindObjectOfType<IMoneySystem>();
    if (auto* money = moneySystem.Get())
        subscriptions.Add(money->TakeMoneyByEnemyDestroy(), this,
                          &AmplitudeNotifier::MoneySystem_TakeMoneyByEnemyDestroy);
    finishCoinsSystem = engine::FindObjectOfType<IFinishCoinsSystem>();
    if (auto* coins = finishCoinsSystem.Get())
        subscriptions.Add(coins->ClaimPlate(), this,
                          &AmplitudeNotifier::FinishCoinsSystem_ClaimPlate);
    // Catches a mover that is already there at this point; later ones are found when a scene load
    // completes.
    FindPathMover();
}

void AmplitudeNotifier::OnDisable() {
    // Emptying both sets keeps a later OnEnable from doubling the handlers. The reference in
    // wayPathLoaderMover is not reset, which is why FindPathMover also has to look at whether its
    // set is empty.
    subscriptions.Clear();
    moverSubscriptions.Clear();
}

void AmplitudeNotifier::FindPathMover() {
    IWayPathLoaderMover* mover = engine::FindObjectOfType<IWayPathLoaderMover>();
    // Nothing changes if the same mover is already subscribed, or if there was none and still is
    // none. The same mover with an empty set is the case after a disable and enable: the reference
    // stayed but the subscription went, so it has to be added again.
    if (mover == wayPathLoaderMover.Get() && (mover == nullptr || !moverSubscriptions.empty()))
        return;
    // The former mover's handler goes before the new one is added, so the set holds the handler of
    // one mover at a time.
    moverSubscriptions.Clear();
    wayPathLoaderMover = mover;
    if (mover)
        moverSubscriptions.Add(mover->PlayerDestroyEnemy(), this,
                               &AmplitudeNotifier::WayPathLoaderMover_PlayerDestroyEnemy);
}

std::string AmplitudeNotifier::Level() const {
    const auto* level = levelController.Get();
    // Without a level controller the name is an empty string; the callers still send their event,
    // with an empty level.
    return level ? level->GetCurrentLevelNameInAmplitudeFormat() : std::string();
}

void AmplitudeNotifier::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    FindPathMover();
}

// The name is put together from the event's arguments and not taken from Level(): id 12 with the
// name Canyon gives "12_Canyon".
void AmplitudeNotifier::LevelController_LevelStart(void*, const LevelArgs& e) {
    // The level controller raises LevelStart before it moves on to the new level, so its name
    // at this moment is still the previous level's; the record carries the new one.
    StatsWrapper::Track(TrackID::LevelBegins,
                        {{"level", fmt::format("{}_{}", e.LevelId(), e.LevelName())}});
}

// The arguments are of the type that also carries position, time and velocity, but only the stuck
// restart records those.
void AmplitudeNotifier::LevelController_LevelFail(void*, const LevelFailArgs&) {
    StatsWrapper::Track(TrackID::LevelFailed, {{"level", Level()}});
}

void AmplitudeNotifier::LevelController_LevelComplete(void*, const LevelArgs&) {
    StatsWrapper::Track(TrackID::LevelCompleted, {{"level", Level()}});
}

void AmplitudeNotifier::LevelController_LevelRestart(void*, const LevelArgs&) {
    StatsWrapper::Track(TrackID::LevelRestarted, {{"level", Level()}});
}

void AmplitudeNotifier::LevelController_LevelStuckRestart(void*, const LevelFailArgs& e) {
    // Position is rounded to two decimals in one string, so x 1.234, y 0 and z -5.5 give "(1.23,
    // 0.00, -5.50)"; time and velocity are written without a fixed precision.
    const engine::Vector3 p = e.Position();
    StatsWrapper::Track(TrackID::LevelStuckRestarted,
                        {{"level", Level()},
                         {"time", fmt::format("{}", e.Time())},
                         {"position", fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z)},
                         {"velocity", fmt::format("{}", e.Velocity())}});
}

void AmplitudeNotifier::LevelController_LevelContinue(void*, const LevelArgs&) {
    StatsWrapper::Track(TrackID::LevelContinue, {{"level", Level()}});
}

void AmplitudeNotifier::PlayController_StartPlaying(void*, const LevelArgs&) {
    StatsWrapper::Track(TrackID::Riding_start, {{"level", Level()}});
}

void AmplitudeNotifier::WayPathLoaderMover_PlayerDestroyEnemy(void*) {
    StatsWrapper::Track(TrackID::rival_knocked, {{"level", Level()}});
}

// Takes the bare amount, so the record can be made without the event's argument object;
// MoneySystem_TakeMoneyByEnemyDestroy unpacks the value and calls this.
void AmplitudeNotifier::MoneyCounter_TakeMoneyByEnemyDestroy(int money) {
    StatsWrapper::Track(TrackID::crush_bucks,
                        {{"money", std::to_string(money)}, {"level", Level()}});
}

void AmplitudeNotifier::MoneySystem_TakeMoneyByEnemyDestroy(void*,
                                                            const TakeMoneyByEnemyDestroyArgs& e) {
    MoneyCounter_TakeMoneyByEnemyDestroy(e.Value());
}

void AmplitudeNotifier::FinishCoinsSystem_ClaimPlate(void*, const FinishCoinsClaimArgs& e) {
    FinishCoins_ClaimPlate(e.FinishType(), e.Value());
}

void AmplitudeNotifier::FinishCoins_ClaimPlate(int plateType, int coins) {
    // Has to come before the choice below, which tests only for darts and would report any other
    // type as BonusLine_coins. Type 1 with 50 coins gives BonusDarts_coins with "50", type 0 gives
    // BonusLine_coins, and type 2 gives no record.
    if (plateType != kPlateDarts && plateType != kPlateRuler) return;
    StatsWrapper::Track(
        plateType == kPlateDarts ? TrackID::BonusDarts_coins : TrackID::BonusLine_coins,
        {{"coins", std::to_string(coins)}, {"level", Level()}});
}

void AmplitudeNotifier::UserConfig_ChangeSoundStatus(void*, const bool& isActive) {
    // Goes through the single-pair overload of Track, with the state as "1" or "0" and no level
    // attached. The colon is part of the key, so changing it changes the recorded property.
    StatsWrapper::Track(TrackID::SoundButtonPress, "active:", isActive ? "1" : "0");
}

void AmplitudeNotifier::UserConfig_ChangeVibroStatus(void*, const bool& isActive) {
    StatsWrapper::Track(TrackID::VirboButtonPress, "active:", isActive ? "1" : "0");
}

}  // namespace fw
