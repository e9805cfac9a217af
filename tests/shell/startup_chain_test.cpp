// The start-up chain: start scene -> "FakeLobby" -> main scene after the minimum delay, and the
// one object kept across scene changes.
#include "platform/time.h"
#include "shell/bootstrap/dont_destroy.h"
#include "shell/bootstrap/game_loader.h"
#include "shell/bootstrap/loading_scene.h"
#include "testkit/engine_fixture.h"

namespace fw {
namespace {

// Drives the real start-up components through three tiny scenes registered by name and build
// index, and watches which scene is active frame by frame. The start scene's LoadingScene leads to
// FakeLobby, whose GameLoader leads on to the main scene once the delay has passed. Each of the
// first two scenes also creates a DontDestroy object, so the tests can see which one is left at
// the end. Scenes are only registered in SetUp; a test sets the delay first and then loads scene
// 0.
class StartupChainTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& reg = app->sceneManager().registry();
        reg.Register("Start", 0, [](engine::Scene&) {
            engine::GameObject::Create("loader")->AddComponent<LoadingScene>();
            engine::GameObject::Create("keeper")->AddComponent<DontDestroy>();
        });
        // Captures the fixture, not a copy of the delay: the value is read when this scene is
        // built, so a test may change it after SetUp but before the scene loads.
        reg.Register("FakeLobby", 2, [this](engine::Scene&) {
            engine::GameObject::Create("splash")->AddComponent<GameLoader>()->minimumDelay = delay;
            engine::GameObject::Create("second keeper")->AddComponent<DontDestroy>();
        });
        reg.Register("Main", 1, [](engine::Scene&) { engine::GameObject::Create("UI Root"); });
    }
    std::string Active() { return app->sceneManager().GetActiveScene()->name(); }
    // Frames until the main scene is active; -1 if it never is within the limit.
    int FramesUntilMain(int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (Active() == "Main") return i;
        }
        return -1;
    }
    float delay = 2.0f;
};

TEST_F(StartupChainTest, MainSceneReplacesTheSplashOnlyAfterTheMinimumDelay) {
    app->sceneManager().LoadScene(0);
    Frames(3);
    ASSERT_EQ(Active(), "FakeLobby");
    float splashStart = engine::Time::time();
    // At 1/60 s a frame, 600 frames are 10 s, well beyond the 2 s delay of about 120 frames.
    int frames = FramesUntilMain(600);
    ASSERT_GT(frames, 0);
    float shown = engine::Time::time() - splashStart;
    EXPECT_GE(shown, 2.0f);
    // The 0.1 s of slack is six frames.
    EXPECT_LT(shown, 2.1f) << "and not much longer when the load itself is quick";
    EXPECT_NE(engine::GameObject::Find("UI Root"), nullptr);
}

TEST_F(StartupChainTest, NoDelayActivatesAsSoonAsLoaded) {
    delay = 0.0f;
    app->sceneManager().LoadScene(0);
    Frames(3);
    ASSERT_EQ(Active(), "FakeLobby");
    int frames = FramesUntilMain(10);
    EXPECT_GT(frames, 0);
    EXPECT_LE(frames, 3);
}

TEST_F(StartupChainTest, FirstKeptObjectSurvivesAndLaterCopiesAreDestroyed) {
    app->sceneManager().LoadScene(0);
    ASSERT_GT(FramesUntilMain(600), 0);
    EXPECT_NE(engine::GameObject::Find("keeper"), nullptr);
    // This one was created in FakeLobby while the keeper from the start scene was still alive, so
    // it is the copy that has to go.
    EXPECT_EQ(engine::GameObject::Find("second keeper"), nullptr);
    ASSERT_NE(DontDestroy::Instance(), nullptr);
    EXPECT_EQ(DontDestroy::Instance()->gameObject()->name(), "keeper");
}

}  // namespace
}  // namespace fw
