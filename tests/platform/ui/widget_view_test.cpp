// Views built from layout files: the widget tree with its fields, anchors, components and names,
// and the clear errors for a missing layout, a missing widget name and malformed content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/grid.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/view_field_reader.h"
#include "platform/ui/view_layout.h"
#include "platform/ui/view_loader.h"
#include "widget_fixture.h"

namespace fw::ui {
namespace {

// A view component of the kind the game's screens have: finds its parts when it wakes.
class ProbeView : public engine::Behaviour {
public:
    // Both lookups go through the ViewLayout on the same object, so they succeed only when the
    // loader has built the children before it wakes the root's components. The first lookup uses a
    // bare name and the second a path through the parent, which covers both forms. Without a
    // ViewLayout both pointers stay null.
    void Awake() override {
        auto* layout = GetComponent<ViewLayout>();
        play = layout ? layout->Find<Button>("btnPlay") : nullptr;
        title = layout ? layout->Find<Label>("top/title") : nullptr;
    }
    Button* play = nullptr;
    Label* title = nullptr;
    std::string flavour;
};

// One layout with a sample of each feature the tests check. The raw string ends only at the
// closing delimiter with json in it, so the quotes and brackets inside need no escapes. A changed
// number here moves the values worked out from it below, such as the 848 by 1812 size and the
// grid's -50.
const char* kView = R"json({
  "name": "TestView", "type": "Widget", "width": 10, "height": 10,
  "anchors": {"target": "$root", "left": -10, "bottom": -10, "right": 10, "top": 10},
  "components": [{"type": "ProbeView", "flavour": "lemon"}],
  "children": [
    {"name": "top", "type": "Sprite", "sprite": "frame", "spriteType": "Sliced",
     "width": 400, "height": 100, "pivot": "Top",
     "anchors": {"left": 0, "right": 0, "top": {"relative": 1, "absolute": -5}},
     "children": [
       {"name": "title", "type": "Label", "text": "[ff0000]Hi[-]", "fontSize": 30,
        "color": "#00ff00", "fontStyle": "Bold", "overflow": "ClampContent"}]},
    {"name": "btnPlay", "type": "Sprite", "sprite": "red", "width": 200, "height": 80,
     "position": [0, -300], "depth": 3, "components": [{"type": "Button"}]},
    {"name": "list", "type": "Panel", "clipping": "Clip", "width": 300, "height": 200,
     "position": [0, 200],
     "components": [{"type": "ScrollView", "movement": "Horizontal", "content": "rows"}],
     "children": [
       {"name": "rows",
        "components": [{"type": "Grid", "arrangement": "Vertical", "cellHeight": 50}],
        "children": [{"name": "a", "width": 10, "height": 10},
                     {"name": "b", "width": 10, "height": 10}]}]},
    {"name": "hidden", "active": false, "type": "Label", "text": "x"},
    {"name": "fill", "type": "Sprite", "sprite": "red", "spriteType": "Filled",
     "fillDirection": "Radial360", "fillAmount": 0.3, "rotation": 45, "scale": 2,
     "alpha": 0.5}
  ]
})json";

// Gives each test its own directory of layout files and makes it the only resource root, so a
// layout exists for the loader only if the test or SetUp wrote it.
class ViewTest : public UITest {
public:
    void SetUp() override {
        UITest::SetUp();
        // The roots are shared by the whole process, so they are kept before SetRoots replaces
        // them and put back in TearDown.
        savedRoots = engine::Resources::roots();
        // The test's name is part of the path, which keeps the files of one test out of the
        // lookups of another.
        dir = std::filesystem::temp_directory_path() /
              ("fw_view_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        engine::Resources::SetRoots({dir});
        // The loader knows component types by registered name only. Without this the "ProbeView"
        // entry in kView would be reported as an unknown type, as "Teleporter" is further down. A
        // missing "flavour" gives an empty string.
        ViewLoader::Register("ProbeView",
                             [](engine::GameObject& go, const nlohmann::json& j,
                                ViewBuildContext&) -> engine::Component* {
                                 auto* p = go.AddComponent<ProbeView>();
                                 p->flavour = j.value("flavour", "");
                                 return p;
                             });
        Write("LoomUI/TestView/TestView.json", kView);
    }
    void TearDown() override {
        // The roots go back first, so that they never name a directory that has been deleted. The
        // base class is torn down last, in the reverse order of SetUp.
        engine::Resources::SetRoots(savedRoots);
        std::filesystem::remove_all(dir);
        UITest::TearDown();
    }
    // An output stream does not create directories, hence the first line. The stream is a
    // temporary that closes at the end of its statement, so the whole text is on disk before a
    // loader opens it.
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir / path).parent_path());
        std::ofstream(dir / path) << text;
    }

    std::filesystem::path dir;
    std::vector<std::filesystem::path> savedRoots;
};

TEST_F(ViewTest, ALayoutBuildsItsWidgetTreeUnderTheParent) {
    engine::GameObject* view =
        ViewLoader::Instantiate("LoomUI/TestView/TestView", root->transform());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->name(), "TestView");
    EXPECT_EQ(view->transform()->parent(), root->transform());
    auto* layout = view->GetComponent<ViewLayout>();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->Path(), "LoomUI/TestView/TestView");

    // The view covers the screen with a margin; the top bar hangs from its top edge.
    auto* w = view->GetComponent<Widget>();
    // The anchors win over the 10 by 10 in the layout. The root is 828 by 1792, and the offsets of
    // -10 and 10 add 20 to each side: 828 + 20 = 848 and 1792 + 20 = 1812.
    EXPECT_EQ(w->Width(), 848);
    EXPECT_EQ(w->Height(), 1812);
    auto* top = layout->Find<Sprite>("top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Width(), 848);
    EXPECT_EQ(top->Type(), SpriteType::Sliced);
    EXPECT_EQ(top->GetPivot(), Pivot::Top);
    // The anchor names no target, so it measures against the parent view. Half of 1812 is 906, the
    // view's top edge seen from its centre, and the absolute -5 lowers it. The Top pivot puts the
    // bar's position on its upper edge, so its height of 100 does not enter.
    EXPECT_FLOAT_EQ(top->transform()->localPosition().y, 906.0f - 5.0f);

    auto* title = layout->Find<Label>("title");
    ASSERT_NE(title, nullptr);
    // The text keeps its mark-up as written in the layout.
    EXPECT_EQ(title->Text(), "[ff0000]Hi[-]");
    EXPECT_EQ(title->FontSize(), 30);
    EXPECT_EQ(title->GetFontStyle(), FontStyle::Bold);
    EXPECT_EQ(title->GetOverflow(), Overflow::ClampContent);
    EXPECT_EQ(title->GetColor(), (engine::Color{0, 1, 0, 1}));

    auto* list = layout->Find<ScrollView>("list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->movement, ScrollView::Movement::Horizontal);
    // "content" is the name of a child that the layout lists after the component, so the link can
    // be made only once the children exist.
    EXPECT_EQ(list->Content(), layout->FindObject("rows")->transform());
    EXPECT_EQ(layout->Find<Panel>("list")->clipping, Clipping::Clip);
    // An inactive widget is still built and can be found by name.
    EXPECT_FALSE(layout->FindObject("hidden")->activeSelf());

    auto* fill = layout->Find<Sprite>("fill");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.3f);
    EXPECT_EQ(fill->GetFillDirection(), FillDirection::Radial360);
    EXPECT_NEAR(fill->transform()->localEulerAngles().z, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(fill->transform()->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(fill->Alpha(), 0.5f);

    // The view's own component woke after the whole tree existed.
    auto* probe = view->GetComponent<ProbeView>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->flavour, "lemon");
    EXPECT_EQ(probe->play, layout->Find<Button>("btnPlay"));
    EXPECT_EQ(probe->title, title);

    // It works: the grid lays out, the button clicks.
    Frames(1);
    // The grid places its cells during the frame. With a cell height of 50 the first child sits at
    // 0 and the second at -50.
    EXPECT_FLOAT_EQ(layout->FindObject("b")->transform()->localPosition().y, -50.0f);
    int clicks = 0;
    probe->play->onClick.Add([&](void*) { ++clicks; });
    // The view's margins are equal on opposite sides, so its centre is the root's centre and the
    // button's layout position serves as the tap position.
    Down(0, -300);
    Up(0, -300);
    Frames(1);
    EXPECT_EQ(clicks, 1);

    // Create builds another copy of the view and returns the component found on its root.
    EXPECT_EQ(ViewLoader::Create<ProbeView>("LoomUI/TestView/TestView", root->transform())->flavour,
              "lemon");
}

TEST_F(ViewTest, MissingLayoutsAndNamesAreErrorsThatNameThem) {
    testing::LogCapture log;
    EXPECT_EQ(ViewLoader::Instantiate("LoomUI/Nope/Nope", root->transform()), nullptr);
    EXPECT_TRUE(log.Contains("View 'LoomUI/Nope/Nope': no layout file (LoomUI/Nope/Nope.json"))
        << (log.lines().empty() ? "" : log.lines().back());

    engine::GameObject* view =
        ViewLoader::Instantiate("LoomUI/TestView/TestView", root->transform());
    auto* layout = view->GetComponent<ViewLayout>();
    // Dropping the lines logged so far makes the count of two below exact.
    log.Clear();
    EXPECT_EQ(layout->Find<Label>("lblMissing"), nullptr);
    EXPECT_TRUE(log.Contains("View 'LoomUI/TestView/TestView': no widget named 'lblMissing'"));
    // Contains is the quiet way to ask. It logs nothing, so only the two failed Find calls add to
    // the count: one for a missing name, one for a widget that lacks the component.
    EXPECT_FALSE(layout->Contains("lblMissing"));
    EXPECT_EQ(layout->Find<Label>("btnPlay"), nullptr);
    EXPECT_TRUE(log.Contains("widget 'btnPlay' has no fw::ui::Label"));
    EXPECT_EQ(log.Count("View '"), 2);

    log.Clear();
    // The tree does hold a Grid, on "rows", but Create looks only at the view's root.
    EXPECT_EQ(ViewLoader::Create<Grid>("LoomUI/TestView/TestView", root->transform()), nullptr);
    EXPECT_TRUE(log.Contains("View 'LoomUI/TestView/TestView': its root has no fw::ui::Grid"));
}

TEST_F(ViewTest, MalformedContentIsReportedAndTheRestIsBuilt) {
    // The text breaks off inside the children array. Content that cannot be parsed gives no view,
    // while the parsable file below loses only its bad fields.
    Write("LoomUI/Bad/Bad.json", R"json({"name": "Bad", "children": [)json");
    Write("LoomUI/Odd/Odd.json", R"json({
      "name": "Odd", "type": "Widget", "width": "wide", "pivot": "Middle",
      "children": [
        {"name": "strange", "type": "Hologram"},
        {"name": "gadget", "components": [{"type": "Teleporter"}, {"type": "Button"}]},
        {"name": "lost", "width": 5, "anchors": {"left": {"target": "nowhere", "absolute": 3}}},
        {"name": "ok", "type": "Label", "text": "fine", "overflow": "Explode"}
      ]})json");
    testing::LogCapture log;
    EXPECT_EQ(ViewLoader::Instantiate("LoomUI/Bad/Bad", root->transform()), nullptr);
    EXPECT_TRUE(log.Contains("LoomUI/Bad/Bad"));

    log.Clear();
    engine::GameObject* odd = ViewLoader::Instantiate("LoomUI/Odd/Odd", root->transform());
    ASSERT_NE(odd, nullptr);
    auto* layout = odd->GetComponent<ViewLayout>();
    EXPECT_TRUE(log.Contains("View 'LoomUI/Odd/Odd': Odd: bad \"width\": \"wide\""));
    EXPECT_TRUE(log.Contains("Odd: bad \"pivot\": \"Middle\""));
    EXPECT_TRUE(log.Contains("'strange' has unknown type 'Hologram'"));
    EXPECT_TRUE(log.Contains("'gadget' names unknown component type 'Teleporter'"));
    EXPECT_TRUE(log.Contains("no widget named 'nowhere'"));
    EXPECT_TRUE(log.Contains("ok: bad \"overflow\": \"Explode\""));
    EXPECT_EQ(odd->GetComponent<Widget>()->Width(), 100);  // the default stays
    // An unknown widget type still leaves an object with its name, so lookups and children keep
    // their place.
    EXPECT_NE(layout->FindObject("strange"), nullptr);
    // An unknown component is skipped and the next one in the list is still added.
    EXPECT_NE(layout->Find<Button>("gadget"), nullptr);
    // An anchor whose target is not found is dropped, which leaves the widget unanchored.
    EXPECT_FALSE(layout->Find<Widget>("lost")->IsAnchored());
    EXPECT_EQ(layout->Find<Label>("ok")->Text(), "fine");
}

TEST_F(ViewTest, NumbersBeyondAFieldsRangeAreReportedAndTheDefaultsKept) {
    // The width is above the largest 64-bit integer, so the parser delivers it as floating point,
    // while the right offset is exactly that largest value and stays an integer. The left offset
    // of 1e30 would fit a float and is still refused. The valid height beside them must survive.
    Write("LoomUI/Huge/Huge.json", R"json({
      "name": "Huge", "type": "Widget", "width": 180000015812986151400, "height": 50,
      "depth": 1e300, "position": [1e300, 5],
      "children": [{"name": "far", "width": 10, "height": 10,
                    "anchors": {"left": 1e30, "right": 18446744073709551615}}]})json");
    testing::LogCapture log;
    engine::GameObject* view = ViewLoader::Instantiate("LoomUI/Huge/Huge", root->transform());
    ASSERT_NE(view, nullptr);
    auto* w = view->GetComponent<Widget>();
    EXPECT_EQ(w->Width(), 100);  // the default stays
    EXPECT_EQ(w->Height(), 50);
    EXPECT_TRUE(log.Contains("Huge: bad \"width\""));
    EXPECT_TRUE(log.Contains("Huge: bad \"depth\""));
    // One bad coordinate is enough to have the position reported, although the 5 beside it is
    // fine.
    EXPECT_TRUE(log.Contains("Huge: bad \"position\""));
    EXPECT_TRUE(log.Contains("far anchor left: bad offset"));
    EXPECT_TRUE(log.Contains("far anchor right: bad offset"));
}

TEST(ViewNumbers, AJsonNumberIsReadOnlyWhenTheFieldCanHoldIt) {
    using nlohmann::json;
    EXPECT_EQ(NumberAs<int>(json(42)), 42);
    EXPECT_EQ(NumberAs<int>(json(-7)), -7);
    EXPECT_EQ(NumberAs<int>(json(3.9)), 3);  // a fraction is cut, as readers of JSON do
    // One more than the largest 32-bit int. The range has to be checked before the conversion,
    // because casting a floating-point value that does not fit an int is undefined.
    EXPECT_EQ(NumberAs<int>(json(2147483648LL)), std::nullopt);
    // Reinterpreted as signed this value would be -1, which fits an int, so the unsigned case
    // needs its own check.
    EXPECT_EQ(NumberAs<int>(json(18446744073709551615ULL)), std::nullopt);
    EXPECT_EQ(NumberAs<int>(json(1.8e20)), std::nullopt);
    EXPECT_EQ(NumberAs<float>(json(1e300)), std::nullopt);
    EXPECT_EQ(NumberAs<float>(json(-1e300)), std::nullopt);
    EXPECT_EQ(NumberAs<float>(json(0.5)), 0.5f);
    // Neither a string of digits nor a boolean counts as a number.
    EXPECT_EQ(NumberAs<float>(json("5")), std::nullopt);
    EXPECT_EQ(NumberAs<float>(json(true)), std::nullopt);
}

}  // namespace
}  // namespace fw::ui
