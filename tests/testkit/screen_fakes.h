/*
 * Answers the screens' interfaces with values the test sets, and keeps what the screens ask for in
 * counters and lists. Nothing here moves by itself: a counted call changes no other answer, and
 * the events are raised only from outside, through the references that the accessors return.
 * Several accessors share one event object, so a raise can reach more listeners than its name
 * suggests. Many callbacks are dropped; the rewarded advert's is the one that is kept and can be
 * run.
 */
#pragma once
// Small stand-ins for what the screens reach besides their views: the ads manager (answers when
// the test says), the level controller, the distance reward and the plate coins, and the
// neighbouring screens (flying coins, progress, lobby, the in-game display) in the menu.
#include "contracts/finish/i_bonus_bonus_track_reward_counter.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/screens/i_bonus_track_controller.h"
#include "contracts/screens/i_controller.h"
#include "contracts/screens/i_flying_coins_controller.h"
#include "contracts/screens/i_in_game_controller.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_scene_manager.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fw::testing {

// Splits a rewarded advert into two steps: showRewarded stores the callback and Answer runs it.
// Between the two a test can look at the screen while the advert is still open.
class FakeAds : public IKXAdsManager {
public:
    // Empty at first, so isRewardedAvailable says no to every place until the test inserts its
    // name.
    std::set<std::string> available;
    std::vector<std::string> rewarded, interstitials;
    std::vector<bool> inGame;
    // Holds one callback. A second showRewarded before Answer replaces it, and the first is then
    // dropped without being called.
    std::function<void(bool)> pending;

    // Closes the advert asked for last: watched to its end or not.
    void Answer(bool watched) {
        // The callback is taken out and pending cleared before the call, since the callback may
        // itself ask for another advert; clearing afterwards would wipe that new request. An
        // Answer with nothing pending does nothing.
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) callback(watched);
    }

    bool isRewardedAvailable(const std::string& place) override { return available.count(place); }
    // Reports success but drops its callback, so code that waits for that callback does not go on.
    // Answer serves rewarded adverts only.
    bool showInterstitial(const std::string& place, std::function<void()>) override {
        interstitials.push_back(place);
        return true;
    }
    // Does not look at `available`: a request for a place that is not in the set is still recorded
    // and can be answered.
    void showRewarded(const std::string& place, std::function<void(bool)> cb) override {
        rewarded.push_back(place);
        pending = std::move(cb);
    }
    void OnShowRewardedVideoBtn(const std::string&) override {}
    void showBanner() override {}
    void hideBanner() override {}
    void showOriginAds() override {}
    void hideOriginAds() override {}
    void OnLevelStart(const std::string&, int) override {}
    void OnLevelClear(const std::string&, int) override {}
    void OnLevelFail(const std::string&, int) override {}
    void OnSkinUnlock(const std::string&) override {}
    void OnBicycleUpgrade(const std::string&, const std::string&, int) override {}
    // One entry per call, so a test can check number, order and value together: {true, false}
    // means two calls, the first with true.
    void OnInGame(bool isMultiple) override { inGame.push_back(isMultiple); }
    bool IsVivoChannel() const override { return false; }
    bool IsOppoChannel() const override { return false; }
    bool IsHuaweiChannel() const override { return false; }
    bool IsSucaiChannel() const override { return false; }
    bool IsCommonChannel() const override { return false; }
    bool IsTest() const override { return false; }
};

// Describes a level by plain fields and constants: by default a bonus track with id 2, level 7, a
// first try but not the first of the session. Revive and SetLevelComplete only count; they neither
// change these answers nor raise an event.
class FakeScreenLevel : public ILevelController {
public:
    bool bonus = true;
    bool firstSessionTry = false;
    int bonusTrackId = 2;
    int levelCompleted = 0, revived = 0;

    // LevelFail and LevelStuckRestart give out the same event. A raise through either reaches the
    // listeners of both, and a handler added to both runs twice.
    engine::Event<LevelFailArgs>& LevelFail() override { return fail; }
    // Start, complete, restart and continue share `args` in the same way, so a test that raises
    // one of them must expect handlers of the other three to run too.
    engine::Event<LevelArgs>& LevelStart() override { return args; }
    engine::Event<LevelArgs>& LevelComplete() override { return args; }
    engine::Event<LevelArgs>& LevelRestart() override { return args; }
    engine::Event<LevelArgs>& LevelContinue() override { return args; }
    engine::Event<LevelFailArgs>& LevelStuckRestart() override { return fail; }
    engine::Event<>& Ready() override { return ready; }
    bool IsBonusTrack() const override { return bonus; }
    int CurrentLevelId() const override { return 7; }
    int BonusTrackId() const override { return bonusTrackId; }
    bool IsFirstTry() const override { return true; }
    bool IsFirstGameSessionTry() const override { return firstSessionTry; }
    void Restart() override {}
    void Revive() override { ++revived; }
    std::string GetCurrentLevelNameInAmplitudeFormat() const override { return "bonus"; }
    void SetLevelComplete() override { ++levelCompleted; }
    void SetPlayer(IPlayer*) override {}
    // The callback is neither kept nor run; only listeners of Ready can be told, when the test
    // raises that event.
    void OnReady(std::function<void()>) override {}

private:
    engine::Event<LevelFailArgs> fail;
    engine::Event<LevelArgs> args;
    engine::Event<> ready;
};

// Loads nothing: LoadNextLevel counts the request and the build index stays 1. To let a load end,
// the test raises `loaded` itself.
class FakeScreenScenes : public ISceneManager {
public:
    int nextLevelLoads = 0;
    int CurrentSceneBuildIndex() const override { return 1; }
    engine::Event<SceneLoadArgs>& SceneLoadBegin() override { return e; }
    engine::Event<SceneLoadArgs>& SceneUnloadBegin() override { return e; }
    engine::Event<SceneLoadArgs>& SceneLoadComplete() override { return loaded; }
    engine::Event<SceneLoadArgs>& SceneUnloadComplete() override { return e; }
    void LoadLevel(int) override {}
    void RestartCurrentLevel() override {}
    void LoadNextLevel() override { ++nextLevelLoads; }
    // Apart from `e`, which the other three accessors share, so that a finished load can be raised
    // without also running the handlers for a beginning load or an unload.
    engine::Event<SceneLoadArgs> loaded;

private:
    engine::Event<SceneLoadArgs> e;
};

// Distance and reward are independent: setting one does not work out the other, and neither raises
// UpdateValues. A distance of 250 against the fixed full distance of 1000 stands for a quarter of
// the track.
class FakeScreenReward : public IBonusBonusTrackRewardCounter {
public:
    float distance = 0, reward = 0;
    engine::Event<BonusTrackRewardCounterArgs>& UpdateValues() override { return e; }
    float Distance() const override { return distance; }
    float RewardAmount() const override { return reward; }
    float FullDistance() const override { return 1000; }

private:
    engine::Event<BonusTrackRewardCounterArgs> e;
};

// Only the current level's amount can be set; Amount stays 0 whatever that field holds, and
// changing the field raises no event.
class FakeScreenFinishCoins : public IFinishCoinsSystem {
public:
    int amountCurrentLevel = 0;
    // The same event as AmountCurrentLevelChange, so one raise reaches the listeners of both.
    engine::Event<FinishCoinsSystemArgs>& AmountChange() override { return a; }
    engine::Event<FinishCoinsLoadedArgs>& AmountLoad() override { return l; }
    engine::Event<FinishCoinsSystemArgs>& AmountCurrentLevelChange() override { return a; }
    engine::Event<FinishCoinsClaimArgs>& ClaimPlate() override { return c; }
    engine::Event<FinishCoinsSystemReadyArgs>& Ready() override { return r; }
    int Amount() const override { return 0; }
    int AmountCurrentLevel() const override { return amountCurrentLevel; }

private:
    engine::Event<FinishCoinsSystemArgs> a;
    engine::Event<FinishCoinsLoadedArgs> l;
    engine::Event<FinishCoinsClaimArgs> c;
    engine::Event<FinishCoinsSystemReadyArgs> r;
};

// The neighbouring screens, as the menu holds them.
class FakeFlyingCoins : public IController, public IFlyingCoinsController {
public:
    // One amount per SpawnCoins call, without the two positions. Calls with 5 and then 3 give {5,
    // 3}, not a sum of 8.
    std::vector<int> bursts;
    void ShowView() override {}
    void HideView() override {}
    void Release() override {}
    void SpawnCoins(int amount, engine::Vector3, engine::Vector3) override {
        bursts.push_back(amount);
    }
    void OnComplete(std::function<void()>) override {}
    // Spawn and collect share one event, and SpawnCoins does not raise it; a test that raises it
    // signals both at once.
    engine::Event<>& EventCoinSpawn() override { return e; }
    engine::Event<>& EventCoinCollect() override { return e; }

private:
    engine::Event<> e;
};

// Counts Show but not ShowView, and Hide does not lower the count: `shown` tells how often the
// screen was asked for, not whether it is open now.
class FakeProgressScreen : public IController, public IBonusTrackController {
public:
    int shown = 0;
    void ShowView() override {}
    void HideView() override {}
    void Release() override {}
    void Show() override { ++shown; }
    void Hide() override {}
    void RequestNextLevel() override {}
    void SetLevelController(ILevelController*) override {}
    void SetBonusTrackCounter(IBonusTrackCounter*) override {}
    void SetSceneManager(ISceneManager*) override {}
};

// Keeps ShowView, Show and TryPlay in one list so that their order can be checked as well. The
// state answers do not follow: IsActive is false even after Show, and IsRideStarted even after
// TryPlay.
class FakeLobby : public IController, public ILobbyController {
public:
    std::vector<std::string> calls;
    void ShowView() override { calls.push_back("ShowView"); }
    void HideView() override {}
    void Release() override {}
    void Show() override { calls.push_back("Show"); }
    void Hide() override {}
    void TryPlay() override { calls.push_back("TryPlay"); }
    bool IsActive() const override { return false; }
    bool IsRideStarted() const override { return false; }
    void OnComplete(std::function<void()>) override {}
    void SetUserConfig(IUserConfig*) override {}
    void SetLevelController(ILevelController*) override {}
    void SetImprovementsStore(IImprovementsStore*) override {}
    void SetBicyclesDictionary(IBicyclesDictionary*) override {}
    void SetWallet(IWallet*) override {}
    void SetPlayController(IPlayController*) override {}
    void SetFinishCoinsSystem(IFinishCoinsSystem*) override {}
};

// Records every call of the in-game display as a line ("ShowCoins 1", "SetTrack 8 0", ...); its
// coin number follows what it is told to roll to, and its coin bar stands where the test puts it.
class RecordingInGame : public IController, public IInGameController {
public:
    // Filled by Note and SetTrack, in call order. SetSpeed, SetDistance and the other setters that
    // merely return the object add no line.
    std::vector<std::string> calls;
    // Goes up in SetUserConfig alone, so 1 means that the config was handed over once; the other
    // setters for collaborators are not counted.
    int wired = 0;
    int coins = 0;
    engine::Vector3 cashBar;  // UI units

    void ShowView() override {}
    void HideView() override {}
    void Release() override {}

    IInGameController& Show() override { return Note("Show"); }
    IInGameController& Hide() override { return Note("Hide"); }
    IInGameController& HideAllElements() override { return Note("HideAllElements"); }
    // The bool is promoted to int and so picks the Note with a value: true is logged as "ShowTrack
    // 1", false as "ShowTrack 0". The other Show methods with a flag work alike.
    IInGameController& ShowTrack(bool v) override { return Note("ShowTrack", v); }
    IInGameController& ShowCoins(bool v) override { return Note("ShowCoins", v); }
    IInGameController& ShowPlace(bool v) override { return Note("ShowPlace", v); }
    IInGameController& ShowSpeedometer(bool v) override { return Note("ShowSpeedometer", v); }
    IInGameController& ShowDigitalSpeedometer(bool v) override {
        return Note("ShowDigitalSpeedometer", v);
    }
    IInGameController& ShowDistance(bool v) override { return Note("ShowDistance", v); }
    IInGameController& ShowRestartButton(bool v) override { return Note("ShowRestartButton", v); }
    IInGameController& ShowSettingButton(bool v) override { return Note("ShowSettingButton", v); }
    IInGameController& ShowBonusReward(bool v) override { return Note("ShowBonusReward", v); }
    IInGameController& ShowBoost(bool v) override { return Note("ShowBoost", v); }
    // Builds its line here because Note takes a single value. SetTrack(3, true) is logged as
    // "SetTrack 3 1".
    IInGameController& SetTrack(int n, bool bonus) override {
        calls.push_back("SetTrack " + std::to_string(n) + " " + std::to_string(bonus));
        return *this;
    }
    // The parameter hides the field of the same name: SetCoins(5) logs "SetCoins 5", while Coins
    // still returns what SetCoinsTarget last stored.
    IInGameController& SetCoins(int coins) override { return Note("SetCoins", coins); }
    IInGameController& SetPlace(int) override { return *this; }
    IInGameController& SetSpeed(float) override { return *this; }
    IInGameController& SetBoost(int) override { return *this; }
    IInGameController& SetDistance(float) override { return *this; }
    IInGameController& SetTotalDistance(float) override { return *this; }
    IInGameController& SetBonusReward(int) override { return *this; }
    IInGameController& SetSounds(bool) override { return *this; }
    IInGameController& SetVibro(bool) override { return *this; }
    int Coins() const override { return coins; }
    // Takes the target at once, with no rolling over frames, and logs nothing: after
    // SetCoinsTarget(120), Coins returns 120.
    void SetCoinsTarget(int value) override { coins = value; }
    IInGameController& OnRestart(std::function<void()>) override { return *this; }
    engine::Vector3 GetCashBarPosition() const override { return cashBar; }
    void SetUserConfig(IUserConfig*) override { ++wired; }
    void SetLeaderController(ILeaderController*) override {}
    void SetFinishCoinsSystem(IFinishCoinsSystem*) override {}
    void SetPlayer(IPlayer*) override {}
    void SetLevelController(ILevelController*) override {}
    void SetSceneManager(ISceneManager*) override {}
    void SetRivalKnockedCounter(IRivalKnockedCounter*) override {}
    void SetPlayerSystem(IPlayerSystem*) override {}
    void SetBonusBonusTrackRewardCounter(IBonusBonusTrackRewardCounter*) override {}

private:
    // Returns the display itself so that calls can be chained: Show().ShowCoins(true) logs "Show",
    // then "ShowCoins 1".
    IInGameController& Note(const char* what) {
        calls.push_back(what);
        return *this;
    }
    IInGameController& Note(const char* what, int value) {
        calls.push_back(std::string(what) + " " + std::to_string(value));
        return *this;
    }
};

}  // namespace fw::testing
