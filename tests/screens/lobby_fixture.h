#pragma once
// The game's own main scene with the lobby and the coordinator as the game composes them, over
// stand-in tracks and the local publisher platform with short adverts. The screen scenario also
// holds two small recorders of the other screens' contracts (the in-game display and the fail
// screen), so the tests see what the lobby and the coordinator ask of them, in order.
#include "contracts/screens/i_controller.h"
#include "contracts/screens/i_fail_controller.h"
#include "contracts/screens/i_in_game_controller.h"
#include "platform/sdk/publisher_sdk.h"
#include "screens/lobby/lobby_controller.h"
#include "testkit/startup_fixture.h"

#include <string>
#include <vector>

namespace fw::testing {

// Records every call of the in-game display as a line ("ShowCoins 1", "SetTrack 8 0", ...).
class RecordingInGame : public IController, public IInGameController {
public:
    std::vector<std::string> calls;
    int wired = 0;

    void ShowView() override {}
    void HideView() override {}
    void Release() override {}

    IInGameController& Show() override { return Note("Show"); }
    IInGameController& Hide() override { return Note("Hide"); }
    IInGameController& HideAllElements() override { return Note("HideAllElements"); }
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
    IInGameController& SetTrack(int n, bool bonus) override {
        calls.push_back("SetTrack " + std::to_string(n) + " " + std::to_string(bonus));
        return *this;
    }
    IInGameController& SetCoins(int coins) override { return Note("SetCoins", coins); }
    IInGameController& SetPlace(int) override { return *this; }
    IInGameController& SetSpeed(float) override { return *this; }
    IInGameController& SetBoost(int) override { return *this; }
    IInGameController& SetDistance(float) override { return *this; }
    IInGameController& SetTotalDistance(float) override { return *this; }
    IInGameController& SetBonusReward(int) override { return *this; }
    IInGameController& SetSounds(bool) override { return *this; }
    IInGameController& SetVibro(bool) override { return *this; }
    int Coins() const override { return 0; }
    void SetCoinsTarget(int) override {}
    IInGameController& OnRestart(std::function<void()>) override { return *this; }
    engine::Vector3 GetCashBarPosition() const override { return {}; }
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
    IInGameController& Note(const char* what) {
        calls.push_back(what);
        return *this;
    }
    IInGameController& Note(const char* what, int value) {
        calls.push_back(std::string(what) + " " + std::to_string(value));
        return *this;
    }
};

// Counts the coordinator's wiring and keeps the finish plates it was handed last.
class RecordingFail : public IController, public IFailController {
public:
    int wired = 0;
    int platesHanded = 0;
    IFinishPlateContainer* plates = nullptr;

    void ShowView() override {}
    void HideView() override {}
    void Release() override {}
    IFailController& SetTrack(int) override { return *this; }
    void Show() override {}
    void Hide() override {}
    void RestartLevel() override {}
    void SetLevelController(ILevelController*) override { ++wired; }
    void SetSceneManager(ISceneManager*) override {}
    void SetPlayController(IPlayController*) override {}
    void SetFinishPlateContainer(IFinishPlateContainer* value) override {
        plates = value;
        ++platesHanded;
    }
};

class LobbyTest : public StartupTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Stores level-1 as finished, boots the main scene and waits until the lobby has shown.
    void BootAtLevel(int level);
    // Runs frames until the lobby's view has finished showing; fails the test if it never does.
    void WaitForLobby(int maxFrames = 600);
    // Presses and releases a button through the pointer, then lets the widgets hear it.
    void Tap(UIButtonTrigger* button);
    // Waits for the advert card and, once the video has run to its end, presses its close button.
    void WatchAdvert();

    LobbyController* Lobby() const { return lobby; }
    LobbyView* View() const { return lobby ? lobby->GetView() : nullptr; }

    sdk::PublisherSdk* sdk = nullptr;
    LobbyController* lobby = nullptr;
    RecordingInGame* inGame = nullptr;
    RecordingFail* fail = nullptr;
};

}  // namespace fw::testing
