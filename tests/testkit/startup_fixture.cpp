/*
 * Fills the scene registry, starts a scene from it and finds the running game inside.
 * BootMainScene goes through Boot, which needs the application that SetUp prepares. The lookups
 * form a chain from FindGame through GetMenu to Loading and Transition, and a missing link gives
 * null further down, not a crash.
 */
#include "testkit/startup_fixture.h"

#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "platform/ui/widget.h"
#include "screens/framework/resize_screen_handler.h"
#include "screens/localization/text_loader.h"
#include "shell/scenes/track_list.h"

namespace fw::testing {

engine::GameObject* FindInScene(engine::Scene& scene, const std::string& name) {
    engine::GameObject* found = nullptr;
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        // The visitor returns false at the first match to end the walk, and the break below skips
        // the remaining roots. Of several objects with one name, the first one met is returned.
        root->VisitHierarchy(true, [&](engine::GameObject& go) {
            if (go.name() == name) found = &go;
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

Game* AddBootstrap(engine::GameObject& go) {
    auto* game = go.AddComponent<Game>();
    game->menuFactory = [] { return std::make_shared<Menu>(); };
    go.AddComponent<TextLoader>();
    go.AddComponent<ResizeScreenHandler>();
    return game;
}

void StartupTest::SetUp() {
    EngineTest::SetUp();
    Game::SetSystemLanguageOverride("");
    auto& registry = app->sceneManager().registry();
    content::RegisterStartupScenes(registry);
    // Track stand-ins: one root object named after the scene.
    auto fakeTrack = [](engine::Scene& scene) {
        // One builder serves all the tracks, since it takes the name from the scene it is given.
        engine::GameObject::Create(scene.name() + " root");
    };
    const TrackList tracks = TrackList::Standard();
    for (const auto& t : tracks.regular) registry.Register(t.sceneName, -1, fakeTrack);
    registry.Register(tracks.bonus.sceneName, -1, fakeTrack);
    registry.Register(tracks.test.sceneName, -1, fakeTrack);
}

void StartupTest::TearDown() {
    Game::SetSystemLanguageOverride("");
    EngineTest::TearDown();
}

void StartupTest::Boot(const std::string& name, std::function<void(engine::Scene&)> builder) {
    app->sceneManager().registry().Register(name, -1, std::move(builder));
    app->sceneManager().LoadScene(name);
    // A scene loaded this way is built and activated at the end of the frame.
    Frames(1);
    // A failed ASSERT leaves only this method; the calling test carries on.
    ASSERT_EQ(ActiveScene(), name);
}

void StartupTest::TapWidget(ui::Widget* widget, int framesAfter) {
    ASSERT_NE(widget, nullptr);
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (100, 40) and (300,
    // 80) give (200, 60).
    const auto c = widget->ScreenCorners();
    const engine::Vector2 centre = (c[0] + c[2]) * 0.5f;
    face->PointerMove(centre);
    face->PointerDown(centre);
    // Keeps press and release in separate frames.
    Frames(1);
    face->PointerUp(centre);
    Frames(framesAfter);
}

void StartupTest::BootMainScene(std::function<void(engine::Scene&)> extra) {
    Boot("MainUnderTest", [extra](engine::Scene& scene) {
        content::BuildMainScene(scene);
        // Runs after the main scene is built, so additions can look up its objects with
        // FindInScene.
        if (extra) extra(scene);
    });
}

std::string StartupTest::ActiveScene() const {
    auto* s = app->sceneManager().GetActiveScene();
    return s ? s->name() : std::string();
}

Game* StartupTest::FindGame() const {
    return engine::FindObjectOfType<Game>();
}

Menu* StartupTest::GetMenu() const {
    Game* game = FindGame();
    // Also null when the game has no menu yet or its menu is not a Menu.
    return game ? dynamic_cast<Menu*>(game->GetMenu()) : nullptr;
}

LoadingController* StartupTest::Loading() const {
    Menu* menu = GetMenu();
    return menu ? menu->GetController<LoadingController>() : nullptr;
}

TransitionController* StartupTest::Transition() const {
    Menu* menu = GetMenu();
    return menu ? menu->GetController<TransitionController>() : nullptr;
}

}  // namespace fw::testing
