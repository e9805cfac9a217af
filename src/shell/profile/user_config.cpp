/*
 * Keeps the player's settings and progress in fields and writes changes to the preference store as
 * events arrive. Awake fills the fields, OnEnable subscribes to the scene, play, money, rating and
 * rider events, and OnDisable drops them. The rider has its own subscription set because it
 * changes with the track while the others stay. Money and the rating flag have no field and are
 * read from the store on each query.
 */
#include "shell/profile/user_config.h"

#include "contracts/finish/i_money_system.h"
#include "contracts/liveops/i_game_rater.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"

#include <algorithm>

namespace fw {

namespace {

// A switch is on when never stored, and afterwards only when stored as 1.
bool ReadSwitch(const char* key) {
    // HasKey answers for a missing key before GetInt is asked, so its default of 0 never turns a
    // fresh switch off. A stored 0 or 2 both read as off.
    return !engine::PlayerPrefs::HasKey(key) || engine::PlayerPrefs::GetInt(key, 0) == 1;
}

}  // namespace

void UserConfig::Awake() {
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    bicycleType = engine::PlayerPrefs::GetInt(keyBicycleType, 0);
    tapticIsActive = ReadSwitch(keyTapticIsActive);
    soundIsActive = ReadSwitch(keySoundIsActive);
    LoadLevelFinishedId();
}

void UserConfig::OnEnable() {
    levelController = engine::FindObjectOfType<ILevelController>();
    // Retries the lookup in case no scene manager was there yet during Awake.
    if (!sceneManager) sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get()) {
        subscriptions.Add(sm->SceneUnloadBegin(), this, &UserConfig::SceneManager_SceneUnloadBegin);
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &UserConfig::SceneManager_SceneLoadComplete);
    }
    if (auto* pc = engine::FindObjectOfType<IPlayController>())
        subscriptions.Add(pc->StartPlaying(), this, &UserConfig::PlayController_StartPlaying);
    // Covers a rider that is already loaded; later ones are picked up on SceneLoadComplete.
    ListenToPlayer(engine::FindObjectOfType<IPlayer>());
    // The knock-off money is counted elsewhere and kept here.
    moneySystem = engine::FindObjectOfType<IMoneySystem>();
    if (auto* money = moneySystem.Get())
        subscriptions.Add(money->MoneyValueChange(), this,
                          &UserConfig::MoneySystem_MoneyValueChange);
    subscriptions.Add(IGameRater::ShowPopup(), this, &UserConfig::GameRater_ShowPopup);
}

void UserConfig::GameRater_ShowPopup(void*) {
    engine::PlayerPrefs::SetInt(keyRateUSiOSShowed, 1);
    engine::Log::Dev("SaveRateUSiOSAsShowed Saved");
}

void UserConfig::OnDisable() {
    subscriptions.Clear();
    // Passing null also forgets the rider, so the next OnEnable sees a change and subscribes again
    // even when the same rider is still there.
    ListenToPlayer(nullptr);
}

void UserConfig::ListenToPlayer(IPlayer* value) {
    // Asking for the same rider again must not add a second subscription, or one finish would be
    // handled twice.
    if (player.Get() == value) return;
    playerSubscriptions.Clear();
    player = value;
    if (value) playerSubscriptions.Add(value->Finish(), this, &UserConfig::Player_Finish);
}

// Brings the field in line with the store, clamped so that adding 1 for the next level cannot
// overflow. A stored -3 reads as 0, and 2147483647 reads as 2147483646. Only the field is
// corrected; the stored number stays as it was.
void UserConfig::LoadLevelFinishedId() {
    const int stored = engine::PlayerPrefs::GetInt(keyFinishedLevelId, 0);
    if (stored < 0)
        engine::Log::Warning("[UserConfig] stored {} is {}; reading 0", keyFinishedLevelId, stored);
    if (stored > kMaxLevelFinishedId)
        engine::Log::Warning("[UserConfig] stored {} is {}; reading {}", keyFinishedLevelId, stored,
                             kMaxLevelFinishedId);
    levelFinishedId = std::clamp(stored, 0, kMaxLevelFinishedId);
}

int UserConfig::PlayerMoneyValue() const {
    // A negative stored amount is shown as 0 but left in the store.
    return std::max(0, engine::PlayerPrefs::GetInt(keyUserMoneyValue, 0));
}

// Unlike the switches, a missing key counts as no here.
bool UserConfig::IsRateUSiOSShowed() const {
    return engine::PlayerPrefs::HasKey(keyRateUSiOSShowed) &&
           engine::PlayerPrefs::GetInt(keyRateUSiOSShowed, 0) == 1;
}

// The field and the store are updated before the event, so a listener that asks back gets the new
// value. The event is raised even if the value did not change.
void UserConfig::SetSoundActiveStatus(bool isActive) {
    soundIsActive = isActive;
    engine::PlayerPrefs::SetInt(keySoundIsActive, soundIsActive ? 1 : 0);
    changeSoundStatus.Invoke(this, soundIsActive);
}

void UserConfig::SetVibroActiveStatus(bool isActive) {
    tapticIsActive = isActive;
    engine::PlayerPrefs::SetInt(keyTapticIsActive, tapticIsActive ? 1 : 0);
    changeVibroStatus.Invoke(this, tapticIsActive);
}

void UserConfig::HandlePlayerFinish() {
    const auto* lc = levelController.Get();
    if (!lc) {
        engine::Log::Error("[UserConfig] no level controller to tell which level was finished");
        return;
    }
    // Bonus tracks do not count towards progress, so the stored level stays.
    if (lc->IsBonusTrack()) return;
    const int stored = engine::PlayerPrefs::GetInt(keyFinishedLevelId, 0);
    // With 7 stored, replaying level 3 keeps 7, while finishing level 8 stores 8.
    if (stored < lc->CurrentLevelId())
        engine::PlayerPrefs::SetInt(keyFinishedLevelId, lc->CurrentLevelId());
    // Refreshes the field, which the scene manager uses to work out the next level.
    LoadLevelFinishedId();
}

void UserConfig::SceneManager_SceneUnloadBegin(void*, const SceneLoadArgs&) {
    LoadLevelFinishedId();
}

// The profile outlives the tracks and every track brings its own rider, so the rider listened
// to is the one of the track just loaded.
void UserConfig::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    ListenToPlayer(engine::FindObjectOfType<IPlayer>());
}

void UserConfig::Player_Finish(void*, const FinishArgs&) {
    HandlePlayerFinish();
}

void UserConfig::PlayController_StartPlaying(void*, const LevelArgs&) {
    // The catalogue wakes after the profile, so it is found at the first start.
    if (!bicyclesDictionary) bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    const auto* d = bicyclesDictionary.Get();
    // Without a catalogue, or on a bicycle not yet unlocked, the remembered bicycle stays as it
    // was.
    if (!d || !d->IsCurrentBicycleUnlockedByTrack()) return;
    // The type is saved as its plain number, so renumbering the bicycle types would change what
    // existing profiles mean.
    bicycleType = static_cast<int>(d->GetCurrentBicycle().BicycleType);
    engine::PlayerPrefs::SetInt(keyBicycleType, bicycleType);
}

void UserConfig::MoneySystem_MoneyValueChange(void*, const MoneyChangeValueArgs& e) {
    // There is no field to update, since PlayerMoneyValue reads the store directly.
    engine::PlayerPrefs::SetInt(keyUserMoneyValue, e.Value());
}

}  // namespace fw
