// The primary pointer: hit testing top-most depth first (inside panels, through clipping,
// skipping invisible widgets) and the press, release, click and hover a button raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "widget_fixture.h"

namespace fw::ui {
namespace {

using engine::Vector2;

class PointerTest : public UITest {
public:
    Widget* Target(const std::string& name, engine::Transform* parent, int w, int h, float x,
                   float y, int depth) {
        Widget* t = AddWidget(name, parent, w, h, x, y, depth);
        t->raycastTarget = true;
        return t;
    }
    std::string HitAt(float x, float y) const {
        Widget* w = ui->Raycast(Px(x, y));
        return w ? w->gameObject()->name() : "none";
    }
};

TEST_F(PointerTest, TheTopMostVisibleWidgetIsHit) {
    Target("Back", nullptr, 400, 400, 0, 0, 0);
    Target("High", nullptr, 100, 100, 0, 0, 5);
    Target("Middle", nullptr, 300, 100, 0, 0, 2);
    Target("SameDepthFirst", nullptr, 100, 100, 150, 150, 3);
    Target("SameDepthLater", nullptr, 100, 100, 170, 150, 3);
    // A panel's group is above the root's widgets whatever their depths.
    auto* popup = AddWidget<Panel>("Popup", nullptr, 10, 10, -150, -150, 1);
    Target("InPopup", popup->transform(), 80, 80, 0, 0, -100);
    Target("VeryDeep", nullptr, 100, 100, -150, -150, 1000);
    // A clipping panel cuts its children off outside its rectangle.
    auto* window = AddWidget<Panel>("Window", nullptr, 100, 100, 150, -150, 2);
    window->clipping = Clipping::Clip;
    Target("Clipped", window->transform(), 300, 40, 0, 0, 0);
    Target("Hidden", nullptr, 50, 50, -180, 0, 50)->SetAlpha(0.0f);
    Target("Inactive", nullptr, 50, 50, 180, 0, 50)->gameObject()->SetActive(false);
    AddWidget("NotATarget", nullptr, 50, 50, 0, 180, 50);
    Frames(1);

    struct Case {
        Vector2 at;
        const char* expected;
    };
    const Case cases[] = {
        {{0, 0}, "High"},                // highest depth
        {{120, 0}, "Middle"},            // outside High, Middle over Back
        {{180, 150}, "SameDepthLater"},  // equal depth: the later one
        {{110, 150}, "SameDepthFirst"},
        {{-150, -150}, "InPopup"},   // the panel beats depth 1000 of the root's group
        {{-195, -150}, "VeryDeep"},  // just outside the popup's widget
        {{150, -150}, "Clipped"},
        {{250, -150}, "none"},  // the clipped widget's part outside its panel
        {{-180, 0}, "Back"},    // invisible widgets are not hit
        {{180, 0}, "Back"},     // nor inactive ones
        {{0, 180}, "Back"},     // nor widgets that are no target
        {{300, 300}, "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitAt(c.at.x, c.at.y), c.expected) << c.at.x << ", " << c.at.y;
}

TEST_F(PointerTest, RotatedAndScaledWidgetsAreHitByTheirOwnShape) {
    Widget* bar = Target("Bar", nullptr, 200, 20, 0, 0, 0);
    bar->transform()->SetLocalEulerAngles({0, 0, 90});  // now 20 wide, 200 tall
    Widget* scaled = Target("Scaled", nullptr, 20, 20, 200, 0, 0);
    scaled->transform()->SetLocalScale({3, 3, 1});
    Frames(1);
    EXPECT_EQ(HitAt(0, 90), "Bar");
    EXPECT_EQ(HitAt(50, 0), "none");
    EXPECT_EQ(HitAt(228, 0), "Scaled");
    EXPECT_EQ(HitAt(232, 0), "none");
}

struct Step {
    enum Kind { Down, Move, Up, DownUp } kind;
    Vector2 at;
};

struct SequenceCase {
    const char* what;
    std::vector<Step> steps;  // one frame each
    std::vector<std::string> events;
    bool enabled = true;
};

TEST_F(PointerTest, ButtonsRaisePressReleaseClickAndHover) {
    const Vector2 on{10, 10}, off{300, 300};
    const std::vector<SequenceCase> cases = {
        {"tap",
         {{Step::Move, on}, {Step::Down, on}, {Step::Up, on}},
         {"over", "down", "up", "click"}},
        {"slide off before letting go",
         {{Step::Move, on}, {Step::Down, on}, {Step::Move, off}, {Step::Up, off}},
         {"over", "down", "out", "up"}},
        {"slide off and back on",
         {{Step::Down, on}, {Step::Move, off}, {Step::Move, on}, {Step::Up, on}},
         {"over", "down", "out", "over", "up", "click"}},
        {"pressed elsewhere, released on it",
         {{Step::Down, off}, {Step::Move, on}, {Step::Up, on}},
         {"over"}},
        {"down and up in one frame", {{Step::DownUp, on}}, {"over", "down", "up", "click"}},
        {"two taps",
         {{Step::DownUp, on}, {Step::DownUp, on}},
         {"over", "down", "up", "click", "down", "up", "click"}},
        {"disabled", {{Step::Move, on}, {Step::Down, on}, {Step::Up, on}}, {}, false},
    };
    for (const SequenceCase& c : cases) {
        SCOPED_TRACE(c.what);
        Move(600, 600);  // start away from every widget
        Frames(1);
        auto* sprite = AddWidget<Sprite>("Button", nullptr, 200, 100, 0, 0, 1);
        auto* button = sprite->gameObject()->AddComponent<Button>();
        button->SetIsEnabled(c.enabled);
        std::vector<std::string> events;
        button->onHoverOver.Add([&](void* s) { events.push_back(s == button ? "over" : "?"); });
        button->onHoverOut.Add([&](void*) { events.push_back("out"); });
        button->onPress.Add([&](void*) { events.push_back("down"); });
        button->onRelease.Add([&](void*) { events.push_back("up"); });
        button->onClick.Add([&](void*) { events.push_back("click"); });
        Frames(1);
        for (const Step& s : c.steps) {
            switch (s.kind) {
                case Step::Down:
                    Down(s.at.x, s.at.y);
                    break;
                case Step::Move:
                    Move(s.at.x, s.at.y);
                    break;
                case Step::Up:
                    Up(s.at.x, s.at.y);
                    break;
                case Step::DownUp:
                    Down(s.at.x, s.at.y);
                    Up(s.at.x, s.at.y);
                    break;
            }
            Frames(1);
        }
        EXPECT_EQ(events, c.events);
        engine::Object::DestroyImmediate(sprite->gameObject());
        Frames(1);
    }
}

// Nothing reads the draw list here (as in a headless ride), yet the touches follow what moved:
// a button anchored to a bar that slides and grows, and one anchored to the screen's corner.
TEST_F(PointerTest, AButtonIsTouchedWhereItStandsAfterItsAnchorsMoveIt) {
    Widget* bar = AddWidget("Bar", nullptr, 400, 100, 0, -300);
    auto* sprite = AddWidget<Sprite>("OnBar", nullptr, 10, 10, 0, 0, 1);
    sprite->SetAnchor(bar->transform(), 0.75f, -40, 0.0f, 10, 0.75f, 40, 1.0f, -10);
    auto* onScreen = AddWidget<Sprite>("OnScreen", nullptr, 10, 10, 0, 0, 1);
    onScreen->SetAnchor(root->transform(), 1.0f, -120, 1.0f, -120, 1.0f, -20, 1.0f, -20);
    int clicks = 0;
    for (Sprite* s : {sprite, onScreen})
        s->gameObject()->AddComponent<Button>()->onClick.Add([&](void*) { ++clicks; });
    auto tap = [&](float x, float y) {
        const int before = clicks;
        Down(x, y);
        Frames(1);
        Up(x, y);
        Frames(1);
        return clicks - before;
    };
    Frames(3);
    EXPECT_EQ(HitAt(100, -300), "OnBar");
    EXPECT_EQ(tap(100, -300), 1);

    bar->transform()->SetLocalPosition({-200, 100, 0});  // the bar slides
    Frames(1);
    EXPECT_EQ(HitAt(100, -300), "none");
    EXPECT_EQ(HitAt(-100, 100), "OnBar");
    EXPECT_EQ(tap(-100, 100), 1);

    bar->SetWidth(800);  // and grows: three quarters across lies further right
    Frames(1);
    EXPECT_EQ(HitAt(-100, 100), "none");
    EXPECT_EQ(HitAt(0, 100), "OnBar");

    // The top right corner, 70 units in; the resized screen is 1008 x 1792 UI units wide, so
    // the corner lies 90 units further right.
    auto hitAtUnits = [&](float x, float y) {
        Widget* w = ui->Raycast(root->UIToScreen({x, y}));
        return w ? w->gameObject()->name() : "none";
    };
    EXPECT_EQ(hitAtUnits(344, 826), "OnScreen");
    engine::InputEvent resize{engine::InputEvent::Type::Resize};
    resize.width = 1080;
    resize.height = 1920;
    face->Queue(resize);
    Frames(2);
    EXPECT_EQ(hitAtUnits(344, 826), "none");
    EXPECT_EQ(hitAtUnits(434, 826), "OnScreen");
}

TEST_F(PointerTest, AWidgetAboveAButtonTakesItsTouches) {
    auto* sprite = AddWidget<Sprite>("Button", nullptr, 200, 100, 0, 0, 1);
    auto* button = sprite->gameObject()->AddComponent<Button>();
    int clicks = 0;
    button->onClick.Add([&](void*) { ++clicks; });
    Widget* overlay = Target("Overlay", nullptr, 828, 1792, 0, 0, 2);
    Frames(1);
    Down(0, 0);
    Up(0, 0);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    overlay->gameObject()->SetActive(false);
    Frames(1);
    Down(0, 0);
    Up(0, 0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ButtonsTintTheirTargetByState) {
    auto* sprite = AddWidget<Sprite>("Button", nullptr, 200, 100, 0, 0, 1);
    sprite->SetColor({1.0f, 0.5f, 0.25f, 0.8f});
    auto* button = sprite->gameObject()->AddComponent<Button>();
    button->duration = 0.0f;
    button->hoverTint = {0.5f, 0.5f, 0.5f, 1};
    button->pressedTint = {0.25f, 0.25f, 0.25f, 1};
    auto rgb = [&] {
        engine::Color c = sprite->GetColor();
        return std::vector<float>{c.r, c.g, c.b, c.a};
    };
    Frames(1);  // drawn once, so the pointer can find it
    Move(0, 0);
    Frames(1);
    EXPECT_EQ(rgb(), (std::vector<float>{0.5f, 0.25f, 0.125f, 0.8f}));
    Down(0, 0);
    Frames(1);
    EXPECT_EQ(rgb(), (std::vector<float>{0.25f, 0.125f, 0.0625f, 0.8f}));
    Up(0, 0);
    Move(500, 500);
    Frames(1);
    EXPECT_EQ(rgb(), (std::vector<float>{1.0f, 0.5f, 0.25f, 0.8f}));
    button->disabledTint = {0.5f, 0.5f, 0.5f, 1};
    button->SetIsEnabled(false);
    EXPECT_EQ(rgb(), (std::vector<float>{0.5f, 0.25f, 0.125f, 0.8f}));
    button->SetIsEnabled(true);
    EXPECT_EQ(rgb(), (std::vector<float>{1.0f, 0.5f, 0.25f, 0.8f}));
}

}  // namespace
}  // namespace fw::ui
