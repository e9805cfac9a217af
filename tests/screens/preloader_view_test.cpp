// The spinner on the loading cover: eight dots in a ring whose light runs round backwards, one
// dot every eighth of a second, shown and hidden with and without a fade.
#include "screens/preloader/preloader_view.h"
#include "platform/game_object.h"
#include "platform/mathf.h"
#include "platform/transform.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "testkit/engine_fixture.h"
#include "testkit/vector_matchers.h"

#include <cmath>
#include <vector>

namespace fw {
namespace {

// A spinner on its own under a UI root, built from the game's dot layout.
class PreloaderViewTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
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
        EXPECT_THAT(
            engine::Vector2(t->localPosition()),
            testing::IsNear(engine::Vector2(std::cos(theta), std::sin(theta)) * 100.0f, 1e-3f));
        EXPECT_THAT(t->localRotation(), testing::IsNear(engine::Quat::Euler(0, 0, angle), 0.05f));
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
