// The coordinator in the game's main scene: the first ready track wires the screens and opens the
// lobby; later loads neither wire nor open again, but always hand the fail screens the plates of
// the track now loaded.
#include "screens/lobby_fixture.h"

#include "contracts/finish/i_finish_plate_container.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "screens/coordinator/ui_coordinator.h"

namespace fw {
namespace {

using testing::LobbyTest;

TEST_F(LobbyTest, ASecondReadyNeitherRewiresTheScreensNorShowsTheLobbyAgain) {
    BootAtLevel(3);
    auto* coordinator = engine::FindObjectOfType<UICoordinator>();
    ASSERT_NE(coordinator, nullptr);
    EXPECT_FALSE(coordinator->IsFirstLevelControllerReady());
    EXPECT_EQ(inGame->wired, 1);
    EXPECT_EQ(fail->wired, 1);
    EXPECT_EQ(fail->platesHanded, 1);
    Tap(View()->btnPlayRef.Get());
    Frames(40);
    ASSERT_FALSE(Lobby()->IsActive());

    auto* scenes = engine::FindObjectOfType<ISceneManager>();
    scenes->RestartCurrentLevel();
    for (int i = 0; i < 200; ++i) Frames(1);
    EXPECT_EQ(inGame->wired, 1);
    EXPECT_EQ(fail->wired, 1);
    EXPECT_FALSE(Lobby()->IsActive()) << "only the screens open the lobby after a race";
    EXPECT_EQ(fail->platesHanded, 2) << "every load hands over the plates";
    EXPECT_EQ(fail->plates, engine::FindObjectOfType<IFinishPlateContainer>());
}

}  // namespace
}  // namespace fw
