// The two covers and the show/hide protocol: the loading cover is there without a fade on the
// very first frame, fades run for a quarter second, and each completion callback runs once,
// after the view has reached its end state, with the controller as argument; both covers lie
// over every screen.
#include "platform/game_object.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/resize_screen_handler.h"
#include "screens/localization/text_loader.h"
#include "testkit/startup_fixture.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {
namespace {

// Just the screen layer: the UI root with both covers and the bootstrap.
void BuildCoversScene(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create("UI Root");
    root->AddComponent<ui::UIRoot>();
    // Both covers are placed under the root before the bootstrap object is made, so they already
    // exist when the controllers look for their views.
    ui::ViewLoader::Instantiate(content::kLoadingViewLayout, root->transform());
    ui::ViewLoader::Instantiate(content::kTransitionViewLayout, root->transform());
    engine::GameObject* bootstrap = engine::GameObject::Create("Game");
    testing::AddBootstrap(*bootstrap);
}

// Boots the small scene and gives the tests both controllers, with the loading view's completion
// event already connected to the log.
class CoverTest : public testing::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        Boot("Covers", BuildCoversScene);
        loading = Loading();
        transition = Transition();
        ASSERT_NE(loading, nullptr);
        ASSERT_NE(loading->GetView(), nullptr);
        ASSERT_NE(transition, nullptr);
        ASSERT_NE(transition->GetView(), nullptr);
        // The tests' own callbacks write to the same log, which makes the order of view event and
        // controller callback visible. The connection is declared after the log and so is
        // destroyed before it.
        events = loading->GetView()->EventAnimationComplete.Add(
            [this](void*) { log.push_back("view complete"); });
    }
    LoadingView* View() const { return loading->GetView(); }
    // Frames until the callback log grows or `limit` frames have run; returns frames run.
    int FramesUntilLogged(int limit) {
        // Compares with the size at entry, so earlier entries do not count. The result starts at 1
        // for the first frame, and -1 means that nothing was logged within the limit.
        const std::size_t before = log.size();
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (log.size() > before) return i;
        }
        return -1;
    }

    LoadingController* loading = nullptr;
    TransitionController* transition = nullptr;
    std::vector<std::string> log;
    engine::ScopedConnection events;
};

TEST_F(CoverTest, LoadingCoverIsThereWithoutAFadeOnTheVeryFirstFrame) {
    // Nothing has run yet but the bootstrap's creation step.
    EXPECT_TRUE(View()->gameObject()->activeInHierarchy());
    // Read before any frame has run, so a cover that became opaque only in its first update would
    // fail here.
    EXPECT_FLOAT_EQ(View()->Alpha(), 1.0f);
    EXPECT_FALSE(View()->IsFading());
    Frames(1);
    EXPECT_FLOAT_EQ(View()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(View()->Widget()->FinalAlpha(), 1.0f);
    EXPECT_TRUE(log.empty()) << "showing at once raises nothing";
}

TEST_F(CoverTest, ShowFadesInAndCallsBackOnceWithTheController) {
    LoadingController* received = nullptr;
    loading->Show().OnComplete([&](LoadingController& c) {
        received = &c;
        log.push_back("callback alpha " + std::to_string(View()->Alpha()));
    });
    // The cover was fully opaque after the start, yet a show starts its fade again from zero.
    EXPECT_FLOAT_EQ(View()->Alpha(), 0.0f);
    // 7 frames are about 0.117 s, a little under half of the fade.
    Frames(7);
    EXPECT_GT(View()->Alpha(), 0.3f);
    EXPECT_LT(View()->Alpha(), 1.0f);
    EXPECT_TRUE(log.empty());
    // 0.25 s at 60 frames a second.
    const int frames = 7 + FramesUntilLogged(30);
    // 0.25 x 60 = 15 frames, with one more allowed for rounding. If nothing is logged, the sum is
    // 7 - 1 = 6 and this check fails.
    EXPECT_GE(frames, 15);
    EXPECT_LE(frames, 16);
    // The view's event comes before the controller's callback, and alpha is already at its end
    // value when the callback reads it. std::to_string prints six decimals.
    EXPECT_EQ(log, (std::vector<std::string>{"view complete", "callback alpha 1.000000"}));
    EXPECT_EQ(received, loading);
    Frames(30);
    EXPECT_EQ(log.size(), 2u) << "every callback runs once";
}

TEST_F(CoverTest, CallbackAfterHideRunsOnceAfterTheViewIsDeactivated) {
    int calls = 0;
    loading->Hide().OnComplete([&](LoadingController& c) {
        ++calls;
        EXPECT_FALSE(View()->gameObject()->activeSelf());
        EXPECT_FALSE(c.IsActive());
        EXPECT_FLOAT_EQ(View()->Alpha(), 0.0f);
    });
    // 14 frames are about 0.233 s, just short of the fade's end; the two frames after them bring
    // it to about 0.267 s, just past it.
    Frames(14);
    EXPECT_TRUE(View()->gameObject()->activeSelf()) << "still fading out";
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    Frames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(loading->IsActive());
}

TEST_F(CoverTest, LaterCallbackReplacesOneThatHasNotRun) {
    std::vector<std::string> calls;
    loading->Show().OnComplete([&](LoadingController&) { calls.push_back("first"); });
    Frames(3);
    // Sets a callback without starting a new show. The controller holds one at a time, so the
    // first is dropped and the running fade ends with the second.
    loading->OnComplete([&](LoadingController&) { calls.push_back("second"); });
    Frames(30);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(CoverTest, CallbackMayChainTheNextFade) {
    std::vector<std::string> calls;
    loading->Hide().OnComplete([&](LoadingController& c) {
        calls.push_back("hidden");
        // The new callback is set while the old one is still running, so the controller must not
        // clear its callback after the call, or "shown" would be lost.
        c.Show().OnComplete([&](LoadingController&) { calls.push_back("shown"); });
    });
    // One second, room for two fades of a quarter second each.
    Frames(60);
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden", "shown"}));
    EXPECT_TRUE(loading->IsActive());
    EXPECT_FLOAT_EQ(View()->Alpha(), 1.0f);
}

TEST_F(CoverTest, ShowDuringAHideKeepsTheCover) {
    int hides = 0, shows = 0;
    loading->Hide().OnComplete([&](LoadingController&) { ++hides; });
    // 6 frames are 0.1 s, so the show arrives in the middle of the fade out and has to replace
    // both the fade and its callback.
    Frames(6);
    loading->Show().OnComplete([&](LoadingController&) { ++shows; });
    Frames(60);
    EXPECT_EQ(hides, 0) << "the interrupted hide never ends";
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(View()->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(View()->Alpha(), 1.0f);
}

TEST_F(CoverTest, TransitionCoverStartsHiddenAndFollowsTheSameProtocol) {
    TransitionView* view = transition->GetView();
    EXPECT_FALSE(transition->IsActive());
    EXPECT_FALSE(view->gameObject()->activeSelf());
    int shown = 0, hidden = 0;
    transition->Show().OnComplete([&](TransitionController& c) {
        ++shown;
        EXPECT_EQ(&c, transition);
    });
    EXPECT_TRUE(view->gameObject()->activeSelf());
    Frames(20);
    EXPECT_EQ(shown, 1);
    transition->Hide().OnComplete([&](TransitionController&) {
        ++hidden;
        EXPECT_FALSE(view->gameObject()->activeSelf());
    });
    Frames(20);
    EXPECT_EQ(hidden, 1);
    transition->ImmediatelyShow();
    // No frame runs after the immediate show, so state and alpha must be right as soon as the call
    // returns.
    EXPECT_TRUE(transition->IsActive());
    EXPECT_FLOAT_EQ(view->Alpha(), 1.0f);
}

TEST_F(CoverTest, BothCoversLieOverEveryScreenPanel) {
    // A screen as the game's are: a panel with a button-sized target in the middle.
    const auto screen = nlohmann::json::parse(R"json({
      "name": "Screen", "type": "Panel", "width": 828, "height": 1792, "depth": 950,
      "children": [{"name": "Button", "type": "Sprite", "sprite": "white", "width": 400,
                    "height": 200, "depth": 5, "raycastTarget": true}]})json");
    auto* root = engine::FindObjectOfType<ui::UIRoot>();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(ui::ViewLoader::Build(screen, "test/Screen", root->transform()), nullptr);
    auto& toolkit = app->Module<ui::UIModule>();
    // The middle of the screen lies within the 400 x 200 button, so a ray through it reaches the
    // button whenever no cover is in the way.
    const engine::Vector2 centre{static_cast<float>(root->ScreenWidth()) / 2,
                                 static_cast<float>(root->ScreenHeight()) / 2};
    // Show and hide are stored as functions because the two controllers are different types, which
    // lets one loop check both covers.
    struct Case {
        const char* name;
        std::function<void()> show, hide;
        engine::GameObject* cover;
    };
    const Case cases[] = {
        {"loading", [&] { loading->ImmediatelyShow(); }, [&] { loading->Hide(); },
         loading->GetView()->gameObject()},
        {"transition", [&] { transition->ImmediatelyShow(); }, [&] { transition->Hide(); },
         transition->GetView()->gameObject()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        Frames(2);
        ui::Widget* hit = toolkit.Raycast(centre);
        ASSERT_NE(hit, nullptr);
        // The ray may hit any widget inside the cover, so the check is for descent from the cover
        // and not for a particular object.
        EXPECT_TRUE(hit->transform()->IsChildOf(c.cover->transform())) << hit->gameObject()->name();
        c.hide();
        // The fade out has to finish first, as the cover is deactivated only at its end. This also
        // takes the loading cover away before the transition cover is tested.
        Frames(30);
        hit = toolkit.Raycast(centre);
        ASSERT_NE(hit, nullptr);
        // Reaching the button now proves that it was there all along and that the cover had been
        // blocking it.
        EXPECT_EQ(hit->gameObject()->name(), "Button");
    }
}

TEST_F(CoverTest, ReleasedControllerForgetsItsCallbacksAndKeepsTheView) {
    int calls = 0;
    loading->Show().OnComplete([&](LoadingController&) { ++calls; });
    // Fetched before the release, because the controller gives no view afterwards.
    LoadingView* view = View();
    auto released = GetMenu()->ReleaseController<LoadingController>();
    ASSERT_TRUE(released);
    EXPECT_EQ(released->GetView(), nullptr);
    EXPECT_FALSE(GetMenu()->ContainsController<LoadingController>());
    Frames(30);
    EXPECT_EQ(calls, 0);
    // The fixture is connected to the view and not to the controller, so this entry still arrives
    // while the controller's callback does not.
    EXPECT_EQ(log, std::vector<std::string>{"view complete"}) << "the view still finishes its fade";
    EXPECT_NE(engine::FindObjectOfType<LoadingView>(), nullptr);
    // The same object as before, so the release neither destroyed the view nor put another in its
    // place.
    EXPECT_EQ(engine::FindObjectOfType<LoadingView>(), view);
}

}  // namespace
}  // namespace fw
