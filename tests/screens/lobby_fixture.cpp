/*
 * Boots the game's main scene for the lobby tests and drives it with pointer input and whole
 * frames. SetUp resets state that outlives a test and configures short adverts. BootAtLevel then
 * stores the progress, has Game build a RecordingMenu and fills the lobby, inGame and fail
 * pointers, which stay null until then. Taps on lobby buttons therefore come after it, and
 * WatchAdvert follows a tap that asks for an advert.
 */
#include "screens/lobby_fixture.h"

#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/widget.h"
#include "progression/improvements/cycle_db.h"
#include "screens/framework/menu.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/results/fail_controller.h"
#include "screens/shop/offer_controller.h"
#include "shell/level/level_controller.h"
#include "shell/profile/user_config.h"

namespace fw::testing {

namespace {

class RecordingMenu : public Menu {
public:
    // The game's screens, with the in-game display and the fail screen swapped for recorders.
    void CreateControllers() override {
        // The real screens must exist before they can be set aside, so the base call comes first
        // and the recorders that stand in for them come last.
        Menu::CreateControllers();
        SetAside<InGameController>(*this);
        SetAside<FailController>(*this);
        // The bicycle popup opens the lobby itself when there is no special offer to show.
        SetAside<SpecialOfferController>(*this);
        Create<RecordingInGame>();
        Create<RecordingFail>();
    }
};

}  // namespace

void LobbyTest::SetUp() {
    StartupTest::SetUp();
    CycleDB::ClearCache();
    // These flags are static, so a restart asked for in one test would otherwise still be set in
    // the next.
    LevelController::IsRestartRequested = false;
    LevelController::IsLevelLoadedByRestart = false;
    sdk = &app->Module<sdk::PublisherSdk>();
    sdk::SdkConfig config = sdk::SdkConfig::Defaults();
    config.channel = "vivo";
    config.timing.rewardedSeconds = 0.5f;
    config.timing.rewardedCloseAfter = 0.2f;
    config.timing.interstitialSeconds = 0.2f;
    sdk->SetConfig(config);
    sdk->SetAds(sdk::AdsMode::Watch);
}

void LobbyTest::TearDown() {
    CycleDB::ClearCache();
    StartupTest::TearDown();
}

void LobbyTest::BootAtLevel(int level) {
    // Written before the boot so that the scene starts from it: BootAtLevel(8) stores 7 and the
    // lobby then shows track 8.
    app->prefs().SetInt(UserConfig::keyFinishedLevelId, level - 1);
    BootMainScene([](engine::Scene& scene) {
        FindInScene(scene, "Game")->GetComponent<Game>()->menuFactory = [] {
            return std::make_shared<RecordingMenu>();
        };
    });
    Menu* menu = GetMenu();
    ASSERT_NE(menu, nullptr);
    lobby = menu->GetController<LobbyController>();
    inGame = menu->GetController<RecordingInGame>();
    fail = menu->GetController<RecordingFail>();
    ASSERT_NE(lobby, nullptr);
    WaitForLobby();
}

void LobbyTest::WaitForLobby(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // The view becomes active before its fade ends, so full alpha is awaited as well; View()
        // is null while no lobby has been looked up.
        if (View() && View()->gameObject()->activeSelf() && View()->Alpha() >= 1.0f) {
            Frames(2);
            return;
        }
        Frames(1);
    }
    FAIL() << "the lobby never finished showing";
}

void LobbyTest::Tap(UIButtonTrigger* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->gameObject()->activeInHierarchy()) << button->gameObject()->name();
    TapWidget(button->Widget());
}

void LobbyTest::WatchAdvert() {
    auto& overlay = sdk->Overlay();
    for (int i = 0; i < 300 && !overlay.Current(); ++i) Frames(1);
    ASSERT_NE(overlay.Current(), nullptr) << "no advert came";
    for (int i = 0; i < 300 && !overlay.Current()->WatchedToEnd(); ++i) Frames(1);
    ui::Button* close = overlay.CloseButton();
    ASSERT_NE(close, nullptr);
    // Corners 0 and 2 lie on a diagonal, so their mean is the middle: (100, 200) and (140, 240)
    // give (120, 220).
    const auto c = close->gameObject()->GetComponent<ui::Widget>()->ScreenCorners();
    const engine::Vector2 centre = (c[0] + c[2]) * 0.5f;
    face->PointerMove(centre);
    face->PointerDown(centre);
    // The frame between press and release lets the interface see the button held before it is let
    // go.
    Frames(1);
    face->PointerUp(centre);
    Frames(4);
}

}  // namespace fw::testing
