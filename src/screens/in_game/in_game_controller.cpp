/*
 * Keeps the display of a running race up to date and leads from the race to the screen that
 * follows it. Events of the rider, the leader, the coins and the bonus counter arrive through
 * raceHandlers and go on to the view or to the result screen. A race is left by finish, death or
 * restart, and the next screen is looked up through the menu. Finish and death split by
 * IsBonusTrack: a bonus track hides this whole screen, a normal one leaves its coin bar up.
 * Services may be missing; then a default stands in or the step is skipped.
 */
#include "screens/in_game/in_game_controller.h"

#include "contracts/feedback/i_audio_mrg.h"
#include "contracts/finish/i_bonus_bonus_track_reward_counter.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/liveops/decision.h"
#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/liveops/i_pause_view.h"
#include "contracts/liveops/i_remote_config.h"
#include "contracts/race/i_leader_controller.h"
#include "contracts/race/i_player_system.h"
#include "contracts/race/i_rival_knocked_counter.h"
#include "contracts/ride/i_player.h"
#include "contracts/screens/i_bonus_screens.h"
#include "contracts/screens/i_debreifing_controller.h"
#include "contracts/screens/i_fail_controller.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_user_config.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "screens/framework/loading_controller.h"
#include "screens/in_game/setting_view.h"

#include <cmath>

namespace fw {

// --- life in the engine

void InGameController::AddedToEngine(ecs::Engine& aEngine) {
    // Comes before the base call, which builds the view from its layout and so needs the component
    // types registered.
    InGameView::RegisterViewComponents();
    ScreenController::AddedToEngine(aEngine);
    // The restart is heard for as long as the screen exists, shown or not.
    exitClick = IPauseView::OnExitClick().Add([this](void*) { Restart(); });
}

void InGameController::RemovedFromEngine(ecs::Engine& aEngine) {
    // Both the exit callback and the waiting sequence hold a bare `this`, so they are let go
    // before the base takes the screen down.
    exitClick = {};
    tm.reset();
    ScreenController::RemovedFromEngine(aEngine);
}

void InGameController::Update(float deltaTime) {
    // The sequence moves only with these ticks; without them the bonus result would not appear.
    if (tm) tm->Update(deltaTime);
}

// --- show and hide

InGameController& InGameController::Show() {
    ShowView();
    return *this;
}

InGameController& InGameController::Hide() {
    // HideView detaches the handlers behind the isHasHandlers flag, so calling Hide twice detaches
    // them once.
    HideAllElements();
    HideView();
    return *this;
}

void InGameController::FillView() {
    // ShowView calls this only after it has found the view, which is why the view is used here
    // without a test.
    if (auto* profile = userConfig.Get()) {
        view->SetVibro(profile->TapticIsActive());
        view->SetSounds(profile->SoundIsActive());
    }
    HideLoadingCover();
    // Each show may follow a new track: the race's handlers go to the objects of the track now
    // loaded (ShowView attached them already on the first show).
    AttachRaceHandlers();
    // The event reports changes only, so the place at the moment of showing has to be asked for.
    if (auto* leader = leaderController.Get()) view->SetPlace(leader->CurrentPosition());
}

void InGameController::AttachHandlers() {
    // The setting events are static and don't depend on a track, so they sit in a list of their
    // own that survives each renewal of the race handlers.
    handlers.Add(SettingView::EventSoundsChange(), this,
                 &InGameController::SettingView_EventSoundsChange);
    handlers.Add(SettingView::EventVibroChange(), this,
                 &InGameController::SettingView_EventVibroChange);
    AttachRaceHandlers();
}

void InGameController::DetachHandlers() {
    handlers.Clear();
    raceHandlers.Clear();
}

void InGameController::AttachRaceHandlers() {
    // Clearing first makes this method repeatable. The first show runs it twice, once from
    // AttachHandlers and once from FillView, and without the clearing each speed change would be
    // handled twice.
    raceHandlers.Clear();
    // The rider and the race's counters live in the track scene: once the track they were handed
    // over with is gone, those of the track now loaded are the ones to follow.
    if (!player) player = engine::FindObjectOfType<IPlayer>();
    if (!leaderController) leaderController = engine::FindObjectOfType<ILeaderController>();
    if (!finishCoinsSystem) finishCoinsSystem = engine::FindObjectOfType<IFinishCoinsSystem>();
    // No handler is added for this counter: its count is read once, when the rider finishes.
    if (!rivalKnockedCounter)
        rivalKnockedCounter = engine::FindObjectOfType<IRivalKnockedCounter>();
    if (!bonusBonusTrackRewardCounter)
        bonusBonusTrackRewardCounter = engine::FindObjectOfType<IBonusBonusTrackRewardCounter>();
    if (auto* p = player.Get()) {
        raceHandlers.Add(p->ChangeVelocity(), this, &InGameController::Player_ChangeVelocity);
        raceHandlers.Add(p->Finish(), this, &InGameController::Player_Finish);
        raceHandlers.Add(p->Die(), this, &InGameController::Player_Die);
    }
    if (auto* leader = leaderController.Get())
        raceHandlers.Add(leader->ChangeLeaderPosition(), this,
                         &InGameController::LeaderController_ChangeLeaderPosition);
    if (auto* coins = finishCoinsSystem.Get())
        raceHandlers.Add(coins->AmountCurrentLevelChange(), this,
                         &InGameController::FinishCoinsSystem_AmountCurrentLevelChange);
    if (auto* reward = bonusBonusTrackRewardCounter.Get())
        raceHandlers.Add(reward->UpdateValues(), this,
                         &InGameController::BonusBonusTrackRewardCounter_UpdateValues);
}

void InGameController::SetUserConfig(IUserConfig* value) {
    userConfig = value;
}

void InGameController::SetLevelController(ILevelController* value) {
    levelController = value;
}

void InGameController::SetSceneManager(ISceneManager* value) {
    sceneManager = value;
}

void InGameController::SetRivalKnockedCounter(IRivalKnockedCounter* value) {
    // Only stored, with no renewal of handlers, since nothing here subscribes to this counter.
    rivalKnockedCounter = value;
}

void InGameController::SetPlayerSystem(IPlayerSystem* value) {
    playerSystem = value;
}

void InGameController::SetLeaderController(ILeaderController* value) {
    leaderController = value;
    // While the screen is shown, the handlers must move from the old source to the new one at
    // once. While it is hidden, storing is enough, because the next show attaches them. A null
    // given while shown makes AttachRaceHandlers search for a live one.
    if (isHasHandlers) AttachRaceHandlers();
}

void InGameController::SetFinishCoinsSystem(IFinishCoinsSystem* value) {
    finishCoinsSystem = value;
    if (isHasHandlers) AttachRaceHandlers();
}

void InGameController::SetPlayer(IPlayer* value) {
    player = value;
    if (isHasHandlers) AttachRaceHandlers();
}

void InGameController::SetBonusBonusTrackRewardCounter(IBonusBonusTrackRewardCounter* value) {
    bonusBonusTrackRewardCounter = value;
    if (isHasHandlers) AttachRaceHandlers();
}

// --- the elements, forwarded to the view

InGameController& InGameController::HideAllElements() {
    return Forward([&](InGameView& v) { v.HideAllElements(); });
}
InGameController& InGameController::ShowTrack(bool visible) {
    return Forward([&](InGameView& v) { v.ShowTrack(visible); });
}
InGameController& InGameController::ShowCoins(bool visible) {
    return Forward([&](InGameView& v) { v.ShowCoins(visible); });
}
InGameController& InGameController::ShowPlace(bool visible) {
    return Forward([&](InGameView& v) { v.ShowPlace(visible); });
}
InGameController& InGameController::ShowSpeedometer(bool visible) {
    return Forward([&](InGameView& v) { v.ShowSpeedometer(visible); });
}
InGameController& InGameController::ShowDigitalSpeedometer(bool visible) {
    return Forward([&](InGameView& v) { v.ShowDigitalSpeedometer(visible); });
}
InGameController& InGameController::ShowDistance(bool visible) {
    return Forward([&](InGameView& v) { v.ShowDistance(visible); });
}
InGameController& InGameController::ShowRestartButton(bool visible) {
    return Forward([&](InGameView& v) { v.ShowRestartButton(visible); });
}
InGameController& InGameController::ShowSettingButton(bool visible) {
    return Forward([&](InGameView& v) { v.ShowSettingButton(visible); });
}
InGameController& InGameController::ShowBonusReward(bool visible) {
    return Forward([&](InGameView& v) { v.ShowBonusReward(visible); });
}
InGameController& InGameController::ShowBoost(bool visible) {
    return Forward([&](InGameView& v) { v.ShowBoost(visible); });
}
InGameController& InGameController::SetTrack(int number, bool isBonusTrack) {
    return Forward([&](InGameView& v) { v.SetTrack(number, isBonusTrack); });
}
InGameController& InGameController::SetCoins(int coins) {
    return Forward([&](InGameView& v) { v.SetCoins(coins); });
}
InGameController& InGameController::SetPlace(int place) {
    return Forward([&](InGameView& v) { v.SetPlace(place); });
}
InGameController& InGameController::SetSpeed(float kmPerHour) {
    return Forward([&](InGameView& v) { v.SetSpeed(kmPerHour); });
}
InGameController& InGameController::SetBoost(int boost) {
    return Forward([&](InGameView& v) { v.SetBoost(boost); });
}
InGameController& InGameController::SetDistance(float metres) {
    return Forward([&](InGameView& v) { v.SetDistance(metres); });
}
InGameController& InGameController::SetTotalDistance(float metres) {
    return Forward([&](InGameView& v) { v.SetTotalDistance(metres); });
}
InGameController& InGameController::SetBonusReward(int coins) {
    return Forward([&](InGameView& v) { v.SetBonusReward(coins); });
}
InGameController& InGameController::SetSounds(bool on) {
    return Forward([&](InGameView& v) { v.SetSounds(on); });
}
InGameController& InGameController::SetVibro(bool on) {
    return Forward([&](InGameView& v) { v.SetVibro(on); });
}

int InGameController::Coins() const {
    // Without a view the count reads as 0, the same as an empty purse.
    return view ? view->Coins() : 0;
}

void InGameController::SetCoinsTarget(int coins) {
    if (auto* v = view.Get()) v->SetCoinsTarget(coins);
}

engine::Vector3 InGameController::GetCashBarPosition() const {
    return view ? view->GetCashBarPosition() : engine::Vector3{};
}

InGameController& InGameController::OnRestart(std::function<void()> callback) {
    // Holds one callback at a time: a later call replaces the earlier one, and Restart uses it up.
    callbackRestart = std::move(callback);
    return *this;
}

// --- handlers

void InGameController::SettingView_EventSoundsChange(void*) {
    auto* profile = userConfig.Get();
    if (!profile) return;
    // The event brings no new state, so the stored one is inverted: sound on in the profile
    // becomes off, and that value goes to the profile, the view and the audio alike. Without a
    // profile there is nothing to invert and the click has no effect.
    const bool on = !profile->SoundIsActive();
    profile->SetSoundActiveStatus(on);
    SetSounds(on);
    if (auto* audio = IAudioMrg::Instance()) audio->ToggleSound(on);
}

void InGameController::SettingView_EventVibroChange(void*) {
    auto* profile = userConfig.Get();
    if (!profile) return;
    // Same inversion as for the sound, but only the profile and the view are told here.
    const bool on = !profile->TapticIsActive();
    profile->SetVibroActiveStatus(on);
    SetVibro(on);
}

void InGameController::Player_ChangeVelocity(void*, const VelocityChangeArgs& e) {
    SetSpeed(e.VelocityKmPerHour());
}

void InGameController::LeaderController_ChangeLeaderPosition(void*, const LeaderPositionArgs& e) {
    SetPlace(e.Position());
}

void InGameController::FinishCoinsSystem_AmountCurrentLevelChange(void*,
                                                                  const FinishCoinsSystemArgs& e) {
    // The reward goes to the result screen, not to this view. Player_Finish passes on track, place
    // and knocks but no reward, so this is the way it gets there. On a normal track the finish
    // doesn't detach the handlers, and later changes still arrive.
    if (auto* menu = GetMenu())
        if (auto* win = menu->GetController<IDebreifingController>()) win->SetReward(e.Value());
}

void InGameController::BonusBonusTrackRewardCounter_UpdateValues(
    void*, const BonusTrackRewardCounterArgs& e) {
    SetDistance(e.Distance());
    SetTotalDistance(e.FullDistance());
    // The cast drops any fraction, so 12.9 would show as 12. Player_Die converts the amount in the
    // same way, which keeps the bar and the fail screen in agreement.
    SetBonusReward(static_cast<int>(e.RewardAmount()));
}

void InGameController::Player_Finish(void*, const FinishArgs&) {
    // Reported before the split, so normal and bonus tracks are both counted, each with its own
    // type and number.
    if (auto* ads = engine::FindObjectOfType<IKXAdsManager>())
        ads->OnLevelClear(LevelType(), LevelNumber());
    IMenu* menu = GetMenu();
    if (!IsBonusTrack()) {
        // ShowCoins must follow, as HideAllElements takes the coin bar away too. The screen itself
        // isn't hidden, so its handlers stay attached under the result screen.
        HideAllElements();
        ShowCoins(true);
        ExecuteInterFirst();
        auto* win = menu ? menu->GetController<IDebreifingController>() : nullptr;
        if (!win) return;
        const int level = levelController ? levelController->CurrentLevelId() : 0;
        const int place = leaderController ? leaderController->CurrentPosition() : 1;
        const int knocks = rivalKnockedCounter ? rivalKnockedCounter->Counter() : 0;
        win->SetTrack(level).SetPlace(place).SetKnocks(knocks).Show();
        return;
    }
    Hide();
    ExecuteInterFirst();
    // A new sequence replaces one that is still waiting, so at most one bonus result is pending.
    tm = std::make_unique<ecs::TaskSequence>();
    tm->Delay(kBonusDebreifingDelay).Do([this] {
        // If the screen was shown again during the delay, this takes it away before the result
        // appears; the menu is also asked afresh instead of being kept across the wait.
        Hide();
        if (IMenu* m = GetMenu())
            if (auto* bonusWin = m->GetController<IBonusDebreifingController>()) bonusWin->Show();
    });
}

void InGameController::Player_Die(void*, const PlayerDieArgs&) {
    if (auto* ads = engine::FindObjectOfType<IKXAdsManager>())
        ads->OnLevelFail(LevelType(), LevelNumber());
    if (auto* audio = IAudioMrg::Instance()) audio->PlaySound("fail");
    IMenu* menu = GetMenu();
    if (!IsBonusTrack()) {
        // The coin bar stays for the result screen's coins.
        HideAllElements();
        // Has to come after HideAllElements, which would otherwise hide the bar again.
        ShowCoins(true);
        auto* fail = menu ? menu->GetController<IFailController>() : nullptr;
        if (fail) fail->SetTrack(levelController ? levelController->CurrentLevelId() : 0).Show();
        return;
    }
    // Unlike the finish, a death on a bonus track goes to its screen without a delay and without
    // ExecuteInterFirst.
    Hide();
    auto* bonusFail = menu ? menu->GetController<IBonusFailController>() : nullptr;
    if (!bonusFail) return;
    // Hide has dropped the handlers but not the references, so the counter can still be read for
    // the final distance and reward.
    const auto* reward = bonusBonusTrackRewardCounter.Get();
    bonusFail->SetTrack(levelController ? levelController->BonusTrackId() : 0)
        .SetDistance(reward ? static_cast<int>(reward->Distance()) : 0)
        .SetReward(reward ? static_cast<int>(reward->RewardAmount()) : 0)
        .Show();
}

void InGameController::Restart() {
    // Set before anything else, so that code run by the steps below already finds the request.
    ILevelController::IsRestartRequested = true;
    if (!playerSystem) playerSystem = engine::FindObjectOfType<IPlayerSystem>();
    // The rider is stopped now, not in afterCover, which may run only later when there is a cover.
    if (auto* system = playerSystem.Get()) system->StopPhysics();
    IMenu* menu = GetMenu();
    auto* cover = menu ? menu->GetController<LoadingController>() : nullptr;
    auto afterCover = [this] {
        // Clears the elements without detaching the handlers; on the next show FillView points the
        // race handlers at the new track.
        HideAllElements();
        ExecuteInterFirst();
        if (IMenu* m = GetMenu())
            if (auto* lobby = m->GetController<ILobbyController>()) lobby->Show();
        // The scene manager handed over is preferred, and a search is made only without one. The
        // restart is the last step, after the lobby has been shown.
        if (auto* scenes = sceneManager.Get())
            scenes->RestartCurrentLevel();
        else if (auto* found = engine::FindObjectOfType<ISceneManager>())
            found->RestartCurrentLevel();
    };
    // Without a loading cover the same steps run at once, so a restart doesn't depend on that
    // screen.
    if (cover)
        cover->ShowThen(afterCover);
    else
        afterCover();
    // Taken out and cleared before the call, so it runs for one restart only, and a callback that
    // calls OnRestart again registers for the next one instead of being wiped. It doesn't wait for
    // afterCover.
    auto callback = std::move(callbackRestart);
    callbackRestart = nullptr;
    if (callback) callback();
}

// --- helpers

bool InGameController::IsBonusTrack() const {
    // Without a level controller the track counts as a normal one.
    return levelController && levelController->IsBonusTrack();
}

const char* InGameController::LevelType() const {
    return IsBonusTrack() ? "bonus" : "level";
}

int InGameController::LevelNumber() const {
    if (!levelController) return 0;
    // Bonus tracks have an id of their own, so this number means something only together with
    // LevelType; both go to the ads manager as a pair.
    return IsBonusTrack() ? levelController->BonusTrackId() : levelController->CurrentLevelId();
}

void InGameController::ExecuteInterFirst() const {
    auto* config = engine::FindObjectOfType<IRemoteConfig>();
    if (!config) return;
    // Both a missing config and a missing decision are passed over silently, so callers go on to
    // their next screen either way.
    if (Decision* decision = config->GetDecisionOf(AbTestId::InterFirst)) decision->Execute();
}

IMenu* InGameController::GetMenu() const {
    IGame* game = GetGame();
    // Null when the game or its menu is missing; callers test it before asking for a screen.
    return game ? game->GetMenu() : nullptr;
}

void InGameController::HideLoadingCover() const {
    // Called from FillView, so a loading cover left up by a restart goes away when this screen is
    // shown.
    if (IMenu* menu = GetMenu())
        if (auto* cover = menu->GetController<LoadingController>()) cover->Hide();
}

}  // namespace fw
