// The first track behind the loading cover: the cover fades in, and only then is the track after
// the last finished one requested; and the spinner on the cover, whose light runs round the ring
// backwards.
#include "shell/bootstrap/preloader.h"
#include "platform/game_object.h"
#include "platform/mathf.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "screens/framework/scene_objects.h"
#include "screens/preloader/preloader_view.h"
#include "shell/profile/user_config.h"
#include "shell/scenes/async_scenes_manager.h"
#include "startup_fixture.h"

#include <cmath>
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
    // The cover stays until the lobby takes it away, and nothing more is requested.
    Frames(30);
    EXPECT_TRUE(Loading()->IsActive());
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

// A spinner on its own under a UI root, built from the game's dot layout.
class PreloaderViewTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        engine::GameObject* root = Make("UI Root");
        root->AddComponent<ui::UIRoot>();
        engine::GameObject* go = Make("Preloader", root->transform());
        go->SetActive(false);
        go->AddComponent<ui::Widget>()->SetDimensions(240, 240);
        view = go->AddComponent<PreloaderView>();
        view->dotPrefab = "LoomUI/LoadingView/LoaderDot";
        go->SetActive(true);
    }
    // The dot drawn brightest now.
    int Brightest() const {
        int best = -1;
        float alpha = -1.0f;
        for (std::size_t i = 0; i < view->Items().size(); ++i) {
            float a = view->Items()[i].sprite->Alpha();
            if (a > alpha) {
                alpha = a;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
    PreloaderView* view = nullptr;
};

TEST_F(PreloaderViewTest, DotsFormARingAndStartWithFallingGlow) {
    Frames(1);
    ASSERT_EQ(view->Items().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const auto& item = view->Items()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(item.sprite);
        engine::Transform* t = item.sprite->transform();
        EXPECT_EQ(t->parent(), view->transform());
        const float angle = i * 45.0f;
        const float theta = angle * engine::Mathf::Deg2Rad;
        EXPECT_NEAR(t->localPosition().x, 100.0f * std::cos(theta), 1e-3f);
        EXPECT_NEAR(t->localPosition().y, 100.0f * std::sin(theta), 1e-3f);
        EXPECT_NEAR(engine::Quat::Angle(t->localRotation(), engine::Quat::Euler(0, 0, angle)), 0.0f,
                    0.05f);
        // The first frame shows the starting glow, 0.25 / (i + 1) of the fade time.
        EXPECT_NEAR(item.sprite->Alpha(), 1.0f / (i + 1) + 0.1f, 1e-4f);
    }
}

TEST_F(PreloaderViewTest, LightRunsRoundBackwardsOneDotEveryEighthOfASecond) {
    std::vector<int> order;
    std::vector<int> lengths;
    for (int frame = 0; frame < 76; ++frame) {
        Frames(1);
        int b = Brightest();
        if (order.empty() || order.back() != b) {
            order.push_back(b);
            lengths.push_back(0);
        }
        ++lengths.back();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 7, 6, 5, 4, 3, 2, 1, 0, 7}));
    // 0.125 s at 60 frames a second is seven and a half frames: the light moves every 8th.
    for (std::size_t i = 1; i + 1 < lengths.size(); ++i) EXPECT_EQ(lengths[i], 8) << i;
}

TEST_F(PreloaderViewTest, ShowAndHideWithAndWithoutAFade) {
    view->Hide(false);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    view->Show(false);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);

    view->Show(true);
    EXPECT_FLOAT_EQ(view->Alpha(), 0.0f);
    Frames(8);
    EXPECT_GT(view->Alpha(), 0.5f);
    Frames(10);
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);

    view->Hide(true);
    Frames(8);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_LT(view->Alpha(), 1.0f);
    Frames(10);
    EXPECT_FALSE(view->gameObject()->activeSelf());

    // A fade out stopped by a show at once does not switch the view off later.
    view->Hide(true);
    Frames(3);
    view->Show(false);
    Frames(30);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
}

}  // namespace
}  // namespace fw
