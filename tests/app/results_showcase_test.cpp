// A result screen asked for on the command line opens on the game booted as the program boots
// it, takes the place of the lobby the first track opens, and stays up: the lobby that opens a
// moment after the track is ready must not cover it.
#include "testkit/game_boot_fixture.h"

#include "app/game_menu.h"
#include "app/results_showcase.h"
#include "screens/framework/menu.h"
#include "screens/lobby/lobby_controller.h"
#include "screens/results/bonus_track_controller.h"
#include "screens/results/debreifing_controller.h"
#include "screens/results/fail_controller.h"

#include <functional>
#include <ostream>
#include <string>

namespace fw {
namespace {

class ResultsShowcaseTest : public testing::GameBootTest {};

struct ShowcaseCase {
    const char* what;
    std::function<bool(Menu&)> shown;
};
void PrintTo(const ShowcaseCase& c, std::ostream* out) {
    *out << c.what;
}

class ResultsShowcaseScreens : public ResultsShowcaseTest,
                               public ::testing::WithParamInterface<ShowcaseCase> {};

TEST_P(ResultsShowcaseScreens, TheScreenAskedForReplacesTheLobbyAndStaysUp) {
    ASSERT_TRUE(app->sceneManager().LoadScene(0));
    auto* go = Make("ResultsShowcase");
    app->sceneManager().DontDestroyOnLoad(go);
    go->AddComponent<ResultsShowcase>()->what = GetParam().what;
    // Long enough for the first track, its cover lifting and the lobby opening, then some.
    while (app->clock().time < 40.0f) Frames(30);
    Menu* menu = GameMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(GetParam().shown(*menu));
    EXPECT_FALSE(menu->GetController<LobbyController>()->IsActive());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ResultsShowcaseScreens,
    ::testing::Values(
        ShowcaseCase{"win",
                     [](Menu& m) { return m.GetController<DebreifingController>()->IsActive(); }},
        ShowcaseCase{"fail", [](Menu& m) { return m.GetController<FailController>()->IsActive(); }},
        ShowcaseCase{"progress",
                     [](Menu& m) { return m.GetController<BonusTrackController>()->IsActive(); }}),
    [](const ::testing::TestParamInfo<ShowcaseCase>& info) {
        return std::string(info.param.what);
    });

}  // namespace
}  // namespace fw
