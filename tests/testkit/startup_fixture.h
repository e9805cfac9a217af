#pragma once
// The game's own start-up scenes (start, "FakeLobby", main) with tiny stand-ins for the track
// scenes, plus helpers that reach the bootstrap, the screens and the covers of the main scene.
#include "content/startup_scenes.h"
#include "platform/scene.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/menu.h"
#include "screens/framework/transition_controller.h"
#include "shell/bootstrap/game.h"
#include "testkit/engine_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw::ui {
class Widget;
}  // namespace fw::ui

namespace fw::testing {

// An object of a scene by name, also while the scene is still being built (the game's queries
// only see loaded scenes); null when there is none.
engine::GameObject* FindInScene(engine::Scene& scene, const std::string& name);

// The bootstrap's three components on `go`, as the main scene has them, with the game's screen
// scenario.
Game* AddBootstrap(engine::GameObject& go);

class StartupTest : public EngineTest {
public:
    void SetUp() override;
    void TearDown() override;

    // Registers a scene (no build index) built by `builder` and loads it alone; it is active
    // (and its objects awake) when this returns, before its first frame has run.
    void Boot(const std::string& name, std::function<void(engine::Scene&)> builder);
    // The game's main scene, optionally with additions made after it is built.
    void BootMainScene(std::function<void(engine::Scene&)> extra = {});

    // A press and release in the middle of the widget through the pointer, as a finger does,
    // then `framesAfter` frames for the widgets to hear it (a hidden widget hears nothing).
    void TapWidget(ui::Widget* widget, int framesAfter = 2);

    std::string ActiveScene() const;
    Game* FindGame() const;
    Menu* GetMenu() const;
    LoadingController* Loading() const;
    TransitionController* Transition() const;
};

// Takes the game's screen T out of the menu so that a stand-in can take its place. The screen
// is kept alive for the rest of the test program: its view stays in the scene and may still
// call it.
template <typename T>
void SetAside(Menu& menu) {
    static std::vector<std::shared_ptr<T>> kept;
    if (auto released = menu.template ReleaseController<T>()) kept.push_back(std::move(released));
}

}  // namespace fw::testing
