// The screen framework's small parts: views made from layout resources, the view base's
// properties and anchors, the screen scenario's typed look-up and the warning for a screen that
// was never created.
#include "platform/ecs/engine.h"
#include "platform/game_object.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"
#include "screens/framework/loading_view.h"
#include "screens/framework/menu.h"
#include "screens/framework/object_factory.h"
#include "screens/framework/ui_element.h"
#include "screens/framework/view_components.h"
#include "testkit/engine_fixture.h"

#include <string>
#include <vector>

namespace fw {
namespace {

// The loading cover's layout resource, as the main scene names it.
constexpr const char* kLoadingViewLayout = "LoomUI/LoadingView/LoadingView";

// Checks the framework's parts against a small scene: SetUp builds a UI root object, and the view
// tests hang their views under its transform and compare what the accessors return with the widget
// or object behind them. The base SetUp runs first, and the view components are registered before
// a test makes a view from a layout. The look-up tests use nothing of that scene; they build an
// ecs engine with a Menu scenario of their own.
class ScreenFrameworkTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterFrameworkViewComponents();
        rootObject = Make("UI Root");
        rootObject->AddComponent<ui::UIRoot>();
        root = rootObject->transform();
    }
    engine::GameObject* rootObject = nullptr;
    engine::Transform* root = nullptr;
};

TEST_F(ScreenFrameworkTest, FactoryMakesTheViewUnderItsParentOrAssertsWithThePath) {
    LoadingView* view = ObjectFactory::Create<LoadingView>(kLoadingViewLayout, root);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->transform()->parent(), root);
    EXPECT_EQ(view->gameObject()->name(), "LoadingView");
    EXPECT_TRUE(assertions.empty());

    // GTEST_SKIP leaves the test here in builds without assertions, after the successful creation
    // has been checked.
    if (!engine::Log::kDevelopment) GTEST_SKIP() << "assertions are compiled out";
    EXPECT_EQ(ObjectFactory::Create<LoadingView>("LoomUI/NoSuchView/NoSuchView", root), nullptr);
    // The whole list is compared, so the failed creation must add this one assertion and no other.
    EXPECT_EQ(assertions,
              std::vector<std::string>{"Can't create `LoomUI/NoSuchView/NoSuchView` prefab."});
}

TEST_F(ScreenFrameworkTest, ElementPropertiesWorkBeforeTheViewWakes) {
    engine::GameObject* go = Make("View", root);
    // Switching the object off before the components go on is what keeps the element from waking;
    // the order matters.
    go->SetActive(false);
    go->AddComponent<ui::Widget>()->SetDimensions(300, 200);
    auto* view = go->AddComponent<UIElement>();
    // Never woken: the accessors fetch the widget themselves.
    EXPECT_EQ(view->Width(), 300);
    view->SetHeight(120);
    EXPECT_EQ(go->GetComponent<ui::Widget>()->Height(), 120);
    view->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(go->GetComponent<ui::Widget>()->Alpha(), 0.25f);
    view->SetPosition({10.0f, -20.0f});
    view->SetAngle(30.0f);
    view->SetScale(2.0f);
    EXPECT_FLOAT_EQ(view->X(), 10.0f);
    EXPECT_FLOAT_EQ(view->Y(), -20.0f);
    EXPECT_NEAR(view->Angle(), 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(view->Scale(), 2.0f);
}

// Active() answers with the value last given to the view's SetActive, true before the first call,
// so it can differ from the object's own state once other code switches the object directly.
TEST_F(ScreenFrameworkTest, ActiveReadsTheStoredValueNotTheObjectsState) {
    engine::GameObject* go = Make("View", root);
    auto* view = go->AddComponent<UIElement>();
    EXPECT_TRUE(view->Active());
    view->SetActive(false);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(view->Active());
    view->SetActive(true);
    // Someone else switches the object off: the stored value stays.
    go->SetActive(false);
    EXPECT_TRUE(view->Active());
}

TEST_F(ScreenFrameworkTest, AnchorsPlaceTheViewAgainstAnotherObject) {
    auto* view = Make("View", root)->AddComponent<UIElement>();
    view->gameObject()->AddComponent<ui::Widget>()->SetDimensions(200, 100);
    // Every edge 10 units outside the screen (828 x 1792).
    view->SetAnchor(root, -10.4f, 10.4f, 10.0f, -9.6f);
    // Each offset is rounded to a whole unit first: -10.4 and -9.6 both become -10. The width is
    // then 828 + 20 = 848 and the height 1792 + 20 = 1812. Unrounded, the sizes would be 848.8 and
    // 1811.6, and the centre would sit 0.2 off zero.
    EXPECT_EQ(view->Width(), 848);
    EXPECT_EQ(view->Height(), 1812);
    EXPECT_FLOAT_EQ(view->X(), 0.0f);
    EXPECT_FLOAT_EQ(view->Y(), 0.0f);

    // Centred on a point relative to the screen's centre, keeping its size.
    auto* badge = Make("Badge", root)->AddComponent<UIElement>();
    badge->gameObject()->AddComponent<ui::Widget>()->SetDimensions(200, 100);
    // All four edges hang on the same fraction of the root, which leaves no span to take a size
    // from, so the widget's 200 x 100 stays.
    badge->SetAnchor(root, {100.0f, 50.0f}, 0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_EQ(badge->Width(), 200);
    EXPECT_EQ(badge->Height(), 100);
    EXPECT_FLOAT_EQ(badge->X(), 100.0f);
    EXPECT_FLOAT_EQ(badge->Y(), 50.0f);
    // In the top right corner.
    badge->SetAnchor(root, {-100.0f, -50.0f}, 1.0f, 1.0f, 1.0f, 1.0f);
    // With the origin in the centre, the right edge is at 828 / 2 = 414 and the top at 1792 / 2 =
    // 896, so the badge's centre lands on 314, 846.
    EXPECT_FLOAT_EQ(badge->X(), 414.0f - 100.0f);
    EXPECT_FLOAT_EQ(badge->Y(), 896.0f - 50.0f);
}

struct Shown : ecs::System, IController {
    void ShowView() override {}
    void HideView() override {}
    void Release() override {}
};
// Derived from Shown on purpose: the menu holds a Shown, and a look-up for the derived type must
// not accept its base.
struct NeverCreated : Shown {};

TEST_F(ScreenFrameworkTest, LookingUpAScreenNeverCreatedWarnsOncePerCall) {
    ecs::Engine screens;
    auto& menu = screens.EmplaceScenario<Menu>();
    menu.Create<Shown>();
    // Capturing starts after Create, so the line count at the end covers the look-ups alone.
    testing::LogCapture log;
    const std::string warning = "Can't find controller `NeverCreated` in Menu Scenario! ";
    EXPECT_EQ(menu.GetController<NeverCreated>(), nullptr);
    EXPECT_EQ(log.Count(warning), 1);
    EXPECT_EQ(menu.GetController<NeverCreated>(), nullptr);
    EXPECT_EQ(log.Count(warning), 2);
    // The other look-ups stay quiet.
    EXPECT_FALSE(menu.ContainsController<NeverCreated>());
    EXPECT_EQ(menu.ReleaseController<NeverCreated>(), nullptr);
    EXPECT_NE(menu.GetController<Shown>(), nullptr);
    // Two lines in total: ContainsController, ReleaseController and the successful GetController
    // added none.
    EXPECT_EQ(log.lines().size(), 2u);
}

struct ScreenA : ecs::System, IController {
    int added = 0, released = 0;
    void AddedToEngine(ecs::Engine&) override { ++added; }
    void ShowView() override {}
    void HideView() override {}
    void Release() override { ++released; }
};
// A ScreenB is also a ScreenA, so a look-up for ScreenA matches both and the order of creation
// decides.
struct ScreenB : ScreenA {};
struct NeverMade : ScreenA {};

TEST(MenuTest, CreateAddsToTheRunningEngineAndLookupTakesTheFirstOfAType) {
    ecs::Engine engine;
    auto& menu = engine.EmplaceScenario<Menu>();
    ScreenA* a = menu.Create<ScreenA>();
    ScreenB* b = menu.Create<ScreenB>();
    EXPECT_EQ(a->added, 1) << "added to the engine before Create returns";
    EXPECT_EQ(menu.GetController<ScreenA>(), a) << "first of the type or derived";
    EXPECT_EQ(menu.GetController<ScreenB>(), b);
    testing::LogCapture log;
    EXPECT_EQ(menu.GetController<NeverMade>(), nullptr);
    EXPECT_EQ(log.Count("Can't find controller `NeverMade` in Menu Scenario! "), 1);
    EXPECT_FALSE(menu.ContainsController<NeverMade>());
    EXPECT_EQ(menu.ReleaseController<NeverMade>(), nullptr);
    // The returned handle keeps the controller readable after it has left the menu, so its counter
    // can still be checked.
    auto released = menu.ReleaseController<ScreenB>();
    ASSERT_TRUE(released);
    EXPECT_EQ(released->released, 1);
    EXPECT_FALSE(menu.ContainsController<ScreenB>());
}

}  // namespace
}  // namespace fw
