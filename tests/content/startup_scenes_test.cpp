// A cold start through the game's own scenes: the start scene hands over to "FakeLobby", which
// shows the title for at least two seconds while the main scene loads; the main scene's first
// frame is covered, the first track follows once the cover has faded in, and the lobby opens on
// it.
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"
#include "platform/time.h"
#include "platform/ui/label.h"
#include "platform/ui/view_layout.h"
#include "screens/framework/scene_objects.h"
#include "screens/lobby/lobby_controller.h"
#include "screens/preloader/preloader_view.h"
#include "shell/bootstrap/dont_destroy.h"
#include "shell/bootstrap/game_loader.h"
#include "testkit/startup_fixture.h"

#include <string>

namespace fw {
namespace {

using StartupScenesTest = testing::StartupTest;

TEST_F(StartupScenesTest, ColdStartShowsTheSplashThenTheCoveredMainSceneThenTheFirstTracksLobby) {
    face->SetSystemLanguage("Chinese (Traditional)");
    app->sceneManager().LoadScene(content::kStartSceneBuildIndex);
    int frames = 0;
    for (; frames < 10 && ActiveScene() != content::kFakeLobbySceneName; ++frames) Frames(1);
    ASSERT_EQ(ActiveScene(), content::kFakeLobbySceneName);
    EXPECT_NE(engine::FindObjectOfType<GameLoader>(), nullptr);
    engine::GameObject* title = engine::GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetComponent<ui::Label>(), nullptr);
    EXPECT_EQ(title->GetComponent<ui::Label>()->Text(), "Freewheel");
    EXPECT_GT(engine::GameObject::FindGameObjectsWithTag("Tree").size(), 100u)
        << "the snowy slope behind the title";

    const float splashStart = engine::Time::time();
    for (frames = 0; frames < 600 && ActiveScene() != content::kMainSceneName; ++frames) Frames(1);
    ASSERT_EQ(ActiveScene(), content::kMainSceneName);
    EXPECT_GE(engine::Time::time() - splashStart, 2.0f);
    EXPECT_EQ(app->sceneManager().GetActiveScene()->buildIndex(), content::kMainSceneBuildIndex);
    EXPECT_EQ(engine::GameObject::Find("Title"), nullptr) << "the splash is gone";

    // The main scene's first frame: the cover with its turning ring over the cover-coloured
    // backdrop, so nothing of the empty scene shows through the cover's fade-in.
    Frames(1);
    ASSERT_NE(Loading(), nullptr);
    LoadingView* cover = Loading()->GetView();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->gameObject()->activeInHierarchy());
    EXPECT_GT(cover->Alpha(), 0.0f);
    auto* spinner = engine::FindObjectOfType<PreloaderView>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->gameObject()->activeInHierarchy());
    EXPECT_EQ(spinner->Items().size(), 8u);
    auto* backdrop = FindSceneObject("Backdrop Camera")->GetComponent<render::Camera>();
    ASSERT_NE(backdrop, nullptr);
    auto* coverBackdrop = cover->GetComponent<ui::ViewLayout>()->Find<ui::Widget>("Backdrop");
    ASSERT_NE(coverBackdrop, nullptr);
    const engine::Color coverColor = coverBackdrop->GetColor();
    EXPECT_EQ(backdrop->clearFlags(), render::CameraClearFlags::SolidColor);
    EXPECT_NEAR(backdrop->backgroundColor().r, coverColor.r, 1e-3f);
    EXPECT_NEAR(backdrop->backgroundColor().g, coverColor.g, 1e-3f);
    EXPECT_NEAR(backdrop->backgroundColor().b, coverColor.b, 1e-3f);
    EXPECT_EQ(app->prefs().GetString(Game::kLanguagePrefsKey), "ChineseSimp");

    // Then the first track comes in behind the cover, and once it is ready the lobby opens and
    // takes the cover away.
    for (frames = 0; frames < 120 && ActiveScene() != "Track_01"; ++frames) Frames(1);
    EXPECT_EQ(ActiveScene(), "Track_01");
    auto* lobby = GetMenu()->GetController<LobbyController>();
    ASSERT_NE(lobby, nullptr);
    for (frames = 0; frames < 120 && !lobby->IsActive(); ++frames) Frames(1);
    EXPECT_TRUE(lobby->IsActive());
    Frames(40);
    EXPECT_FALSE(Loading()->IsActive());
    EXPECT_TRUE(assertions.empty());
    // The bootstrap is kept across scene changes.
    EXPECT_NE(DontDestroy::Instance(), nullptr);
}

}  // namespace
}  // namespace fw
