// The first track behind the loading cover: the cover fades in, and only then is the track after
// the last finished one requested; without a scene manager the cover stays.
#include "shell/bootstrap/preloader.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"
#include "screens/framework/scene_objects.h"
#include "screens/lobby/lobby_controller.h"
#include "screens/shop/offer_controller.h"
#include "shell/profile/user_config.h"
#include "shell/scenes/async_scenes_manager.h"
#include "testkit/startup_fixture.h"

#include <optional>
#include <string>
#include <vector>

namespace fw {
namespace {

struct FirstTrackCase {
    std::optional<int> finished;  // stored LevelFinishedId
    int expectedLevel;
    const char* expectedScene;
};

class FirstTrackTest : public testing::StartupTest,
                       public ::testing::WithParamInterface<FirstTrackCase> {};

TEST_P(FirstTrackTest, IsRequestedOnlyOnceTheCoverHasFadedIn) {
    const FirstTrackCase& c = GetParam();
    if (c.finished) app->prefs().SetInt(UserConfig::keyFinishedLevelId, *c.finished);
    // A ride camera and a lobby light in the scene, as a main scene with its own backdrop has.
    BootMainScene([](engine::Scene& scene) {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<render::Camera>()->SetFieldOfView(60.0f);
        engine::GameObject* light = engine::GameObject::Create("Lobby Light");
        testing::FindInScene(scene, "Preloader")->GetComponent<Preloader>()->lobbyLight = light;
    });
    auto* scenes = engine::FindObjectOfType<AsyncScenesManager>();
    ASSERT_NE(scenes, nullptr);
    LoadingView* cover = Loading()->GetView();
    render::Camera* camera =
        engine::GameObject::Find("Main Camera")->GetComponent<render::Camera>();
    std::vector<int> requested;
    engine::ScopedConnection connection = scenes->SceneLoadBegin().Add(
        [&](void*, const SceneLoadArgs& e) { requested.push_back(e.LevelId()); });
    // Frame by frame until the scene manager is busy: the cover covers the screen by then, and
    // the ride camera is widened, but neither happens earlier.
    int frame = 0;
    while (frame < 60 && !scenes->IsSceneLoading()) {
        Frames(1);
        ++frame;
        if (scenes->IsSceneLoading()) break;
        EXPECT_LT(cover->Alpha(), 1.0f) << "frame " << frame;
        EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f) << "frame " << frame;
    }
    ASSERT_TRUE(scenes->IsSceneLoading());
    EXPECT_GE(frame, 15) << "a quarter second of fade first";
    EXPECT_LE(frame, 16);
    EXPECT_FLOAT_EQ(cover->Alpha(), 1.0f);
    EXPECT_TRUE(cover->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(camera->fieldOfView(), Preloader::kRideFieldOfView);
    // The light of the lobby went off when the preloader started.
    EXPECT_FALSE(FindSceneObject("Lobby Light")->activeSelf());
    for (int i = 0; i < 30 && scenes->IsSceneLoading(); ++i) Frames(1);
    EXPECT_EQ(requested, std::vector<int>{c.expectedLevel});
    EXPECT_EQ(ActiveScene(), c.expectedScene);
    // The lobby (or, from the fifth track on, the special offer the bicycle popup prefers at the
    // start of a session) takes the cover away once the track is ready, and nothing more is
    // requested.
    Frames(60);
    EXPECT_FALSE(Loading()->IsActive());
    auto* lobby = GetMenu()->GetController<LobbyController>();
    auto* offer = GetMenu()->GetController<SpecialOfferController>();
    ASSERT_NE(lobby, nullptr);
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(lobby->IsActive() || offer->IsActive());
    EXPECT_EQ(requested.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(StoredProgress, FirstTrackTest,
                         ::testing::Values(FirstTrackCase{std::nullopt, 1, "Track_01"},
                                           FirstTrackCase{4, 5, "Track_05"}));

using PreloaderTest = testing::StartupTest;

TEST_F(PreloaderTest, WithoutSceneManagerItSaysSoAndLeavesTheCover) {
    testing::LogCapture log;
    Boot("NoServices", [](engine::Scene& scene) {
        content::BuildMainScene(scene);
        for (const char* name : {"Services", "Profile", "BonusTrackCounter"})
            engine::Object::DestroyImmediate(testing::FindInScene(scene, name));
    });
    Frames(30);
    EXPECT_EQ(log.Count("[Preloader] no scene manager in the main scene"), 1);
    EXPECT_TRUE(Loading()->IsActive());
}

}  // namespace
}  // namespace fw
