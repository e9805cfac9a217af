#pragma once
// The game's own main scene with the lobby and the coordinator as the game composes them, over
// stand-in tracks and the local publisher platform with short adverts. The screen scenario also
// holds two small recorders of the other screens' contracts (the in-game display, from the
// screen fakes, and the fail screen), so the tests see what the lobby and the coordinator ask of
// them, in order.
#include "contracts/screens/i_controller.h"
#include "contracts/screens/i_fail_controller.h"
#include "platform/sdk/publisher_sdk.h"
#include "screens/lobby/lobby_controller.h"
#include "testkit/screen_fakes.h"
#include "testkit/startup_fixture.h"

#include <string>
#include <vector>

namespace fw::testing {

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
