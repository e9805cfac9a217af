// Grids and scroll views: cell placement, dragging the content with the pointer (a drag takes
// the click away from a button in the list), momentum, springing back past the ends, and the
// clamped scroll-to and centre-on moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/center_on_child.h"
#include "platform/ui/grid.h"
#include "platform/ui/scroll_view.h"
#include "widget_fixture.h"

namespace fw::ui {
namespace {

using engine::Vector2;

// One arrangement of 100 x 50 cells and where the children must end up relative to the grid's
// object. From a top left pivot x grows to the right and y goes down into negatives, so with three
// to a line child 4 lands in column 1 of row 1, at (100, -50). Another pivot shifts the block as a
// whole: bottom right moves it by (-200, 50), and the short last row still fills from the left.
struct GridCase {
    const char* what;
    Grid::Arrangement arrangement;
    // 0 puts all the children on one line.
    int maxPerLine;
    Pivot pivot;
    std::vector<Vector2> expected;  // of five children, the third inactive when hidden
    bool withInactive = false;
};

TEST_F(UITest, GridPlacesItsChildrenInCells) {
    const std::vector<GridCase> cases = {
        {"rows of three",
         Grid::Arrangement::Horizontal,
         3,
         Pivot::TopLeft,
         {{0, 0}, {100, 0}, {200, 0}, {0, -50}, {100, -50}}},
        {"columns of two",
         Grid::Arrangement::Vertical,
         2,
         Pivot::TopLeft,
         {{0, 0}, {0, -50}, {100, 0}, {100, -50}, {200, 0}}},
        {"one line, centred",
         Grid::Arrangement::Horizontal,
         0,
         Pivot::Center,
         {{-200, 0}, {-100, 0}, {0, 0}, {100, 0}, {200, 0}}},
        {"rows of three, bottom right",
         Grid::Arrangement::Horizontal,
         3,
         Pivot::BottomRight,
         {{-200, 50}, {-100, 50}, {0, 50}, {-200, 0}, {-100, 0}}},
        {"inactive children take no cell",
         Grid::Arrangement::Horizontal,
         3,
         Pivot::TopLeft,
         {{0, 0}, {100, 0}, {999, 999}, {200, 0}, {0, -50}},
         true},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* go = Make("Grid", rootObject->transform());
        auto* grid = go->AddComponent<Grid>();
        grid->arrangement = c.arrangement;
        grid->maxPerLine = c.maxPerLine;
        grid->pivot = c.pivot;
        grid->cellWidth = 100;
        grid->cellHeight = 50;
        std::vector<engine::GameObject*> items;
        for (int i = 0; i < 5; ++i) {
            items.push_back(Make("Item" + std::to_string(i), go->transform()));
            // No cell lies at 999, so a child the grid passes over is known by keeping this
            // position, as the inactive one does.
            items.back()->transform()->SetLocalPosition({999, 999, 7});
        }
        if (c.withInactive) items[2]->SetActive(false);
        int repositions = 0;
        grid->onReposition.Add([&](void*) { ++repositions; });
        // The layout is done within the call: no frame runs before the positions are read.
        grid->Reposition();
        EXPECT_EQ(repositions, 1);
        for (int i = 0; i < 5; ++i) {
            engine::Vector3 p = items[static_cast<std::size_t>(i)]->transform()->localPosition();
            EXPECT_FLOAT_EQ(p.x, c.expected[static_cast<std::size_t>(i)].x) << "item " << i;
            EXPECT_FLOAT_EQ(p.y, c.expected[static_cast<std::size_t>(i)].y) << "item " << i;
            EXPECT_FLOAT_EQ(p.z, 7.0f);  // depth in the scene is left alone
        }
        engine::Object::DestroyImmediate(go);
    }
}

TEST_F(UITest, GridRepositionsBeforeDrawingWhenAsked) {
    engine::GameObject* go = Make("Grid", rootObject->transform());
    auto* grid = go->AddComponent<Grid>();
    grid->cellHeight = 80;
    grid->arrangement = Grid::Arrangement::Vertical;
    Frames(1);
    engine::GameObject* late = Make("Late", go->transform());
    Make("Later", go->transform());
    grid->sorting = Grid::Sorting::Alphabetic;
    // In creation order this child would take the first cell, and as "Late" it would sort before
    // "Later" too. Only sorting by the new name puts it second, at -80.
    late->SetName("Z");
    grid->repositionNow = true;
    // The frame sees the flag, lays the children out and clears it, so a request is used up by one
    // pass.
    Frames(1);
    EXPECT_FALSE(grid->repositionNow);
    EXPECT_FLOAT_EQ(late->transform()->localPosition().y, -80.0f);  // "Z" sorts after "Later"
}

// A 400 x 300 window (y -150..150) on eight 380 x 100 rows; the first row's top is at the
// window's top when the content sits at y = 100, the last row's bottom at its bottom at 600.
class ScrollTest : public UITest {
public:
    void SetUp() override {
        UITest::SetUp();
        Build(8);
    }
    // Replaces the whole list, so a test can ask for another number of rows after SetUp() has
    // built eight. Destroying the old list's object takes its content and rows with it, which is
    // why items has to be emptied. Row i has its centre at Y() - 100 * i, and the numbers in the
    // tests rest on that.
    void Build(int rows) {
        if (list) engine::Object::DestroyImmediate(list->gameObject());
        panel = AddWidget<Panel>("List", nullptr, 400, 300, 0, 0, 1);
        panel->clipping = Clipping::Clip;
        list = panel->gameObject()->AddComponent<ScrollView>();
        content = Make("Rows", panel->transform());
        content->transform()->SetLocalPosition({0, 100, 0});
        list->SetContent(content->transform());
        auto* grid = content->AddComponent<Grid>();
        grid->arrangement = Grid::Arrangement::Vertical;
        grid->cellHeight = 100;
        items.clear();
        for (int i = 0; i < rows; ++i)
            items.push_back(
                AddWidget<Sprite>("Row" + std::to_string(i), content->transform(), 380, 100));
        // Places the rows before the frame runs, so that frame already works on the content at its
        // full height.
        grid->Reposition();
        Frames(1);
    }
    float Y() const { return content->transform()->localPosition().y; }
    // The default is long enough for a spring to come to rest; the fling test asks for more.
    void Settle(int frames = 90) { Frames(frames); }

    Panel* panel = nullptr;
    ScrollView* list = nullptr;
    engine::GameObject* content = nullptr;
    std::vector<Sprite*> items;
};

TEST_F(ScrollTest, DraggingMovesTheContentWithThePointerAndTakesTheClick) {
    auto* button = items[0]->gameObject()->AddComponent<Button>();
    std::vector<std::string> events;
    button->onPress.Add([&](void*) { events.push_back("down"); });
    button->onRelease.Add([&](void*) { events.push_back("up"); });
    button->onClick.Add([&](void*) { events.push_back("click"); });
    int started = 0, finished = 0;
    list->onDragStarted.Add([&](void*) { ++started; });
    list->onDragFinished.Add([&](void*) { ++finished; });
    Frames(1);

    // At Y() = 100 the first row covers y from 50 to 150, so the press lands on its button.
    Down(0, 100);
    Frames(1);
    Move(0, 108);  // within the threshold: still a tap
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 100.0f);
    EXPECT_FALSE(ui->IsDragging());
    Move(0, 130);
    Frames(1);
    EXPECT_TRUE(ui->IsDragging());
    Move(0, 180);
    Frames(1);
    // Pointer and content have both gone from 100 to 180, so the distance spent inside the
    // threshold is not lost.
    EXPECT_FLOAT_EQ(Y(), 180.0f);  // the whole way the pointer went since the last frame
    Frames(10);                    // held still: no fling left
    Up(0, 180);
    Frames(1);
    // The pointer is still over the first row, now at 130 to 230, so the click is missing because
    // of the drag and not because the pointer left the button.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    Settle();
    EXPECT_FLOAT_EQ(Y(), 180.0f);  // inside its bounds, it stays
}

TEST_F(ScrollTest, PulledPastAnEndItFollowsHalfWayAndSpringsBack) {
    int stopped = 0;
    list->onStoppedMoving.Add([&](void*) { ++stopped; });
    Down(0, 0);
    Frames(1);
    Move(0, -20);
    Frames(1);
    // This move starts within the bounds and so counts in full, although it ends 20 units past
    // them.
    EXPECT_FLOAT_EQ(Y(), 80.0f);
    Move(0, -60);
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 60.0f);  // past the top, 40 units of pointer move 20
    Frames(10);                   // held there: no fling
    Up(0, -60);
    // Two frames show the spring under way but not yet finished.
    Frames(2);
    EXPECT_GT(Y(), 60.0f);
    EXPECT_LT(Y(), 100.0f);
    Settle();
    EXPECT_FLOAT_EQ(Y(), 100.0f);
    EXPECT_EQ(list->ConstrainOffset(), Vector2(0.0f));
    EXPECT_EQ(stopped, 1);
}

TEST_F(ScrollTest, AFlingGlidesOnSlowsDownAndStopsInsideTheBounds) {
    Down(0, -100);
    Frames(1);
    float y = -100;
    // Six moves of 40 units, one a frame, with no pause before the release, so the speed is still
    // there for the glide. The content is then near 340, far enough from its end at 600 to glide
    // on.
    for (int i = 0; i < 6; ++i) {
        y += 40;
        Move(0, y);
        Frames(1);
    }
    const float released = Y();
    Up(0, y);
    Frames(1);
    const float afterOne = Y();
    Frames(1);
    const float afterTwo = Y();
    EXPECT_GT(afterOne, released);
    EXPECT_GT(afterTwo, afterOne);
    EXPECT_LT(afterTwo - afterOne, afterOne - released);  // slowing down
    Settle(300);
    EXPECT_FALSE(list->IsMoving());
    EXPECT_GT(Y(), released + 50.0f);
    EXPECT_LE(Y(), 600.0f + 1e-3f);
    EXPECT_EQ(list->ConstrainOffset(), Vector2(0.0f));
}

TEST_F(ScrollTest, ScrollMovesAreClampedToTheContent) {
    struct Case {
        const char* what;
        std::function<void(ScrollTest&)> act;
        float y;
    };
    // Centring row i wants Y() = 100 * i, and the bounds allow 100 to 600: the first row asks for
    // 0 and gets 100, the last asks for 700 and gets 600. Scrolling into view goes no further than
    // needed: the sixth row's bottom is at Y() - 550, so it stops at 400, with that bottom on the
    // window's edge at -150. The moves are asked for at once, as no frame runs in this test.
    const std::vector<Case> cases = {
        {"centre the first row: already as far up as it goes",
         [](ScrollTest& t) { t.list->CenterOn(t.items[0]->transform(), true); }, 100},
        {"centre the fifth row",
         [](ScrollTest& t) { t.list->CenterOn(t.items[4]->transform(), true); }, 400},
        {"centre the last row: stops at the end",
         [](ScrollTest& t) { t.list->CenterOn(t.items[7]->transform(), true); }, 600},
        {"centre the last row, unclamped",
         [](ScrollTest& t) { t.list->CenterOn(t.items[7]->transform(), true, false); }, 700},
        {"scroll the sixth row into view",
         [](ScrollTest& t) { t.list->ScrollTo(t.items[5]->transform(), true); }, 400},
        {"scroll a visible row: no move",
         [](ScrollTest& t) { t.list->ScrollTo(t.items[1]->transform(), true); }, 100},
        {"moved far past the end, restricted",
         [](ScrollTest& t) {
             // The 300 sideways is dropped, and y = 5100 is then brought back to 600.
             t.list->MoveContent({300, 5000});
             t.list->RestrictWithinBounds(true);
         },
         600},
        {"moved far before the start, restricted",
         [](ScrollTest& t) {
             t.list->MoveContent({0, -5000});
             t.list->RestrictWithinBounds(true);
         },
         100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the top, whatever the one before it left behind.
        content->transform()->SetLocalPosition({0, 100, 0});
        c.act(*this);
        EXPECT_FLOAT_EQ(Y(), c.y);
        EXPECT_FLOAT_EQ(content->transform()->localPosition().x, 0.0f);  // vertical only
    }
}

TEST_F(ScrollTest, AnAnimatedCentreArrivesWithTheSpring) {
    // Without the second argument the move is spread over the coming frames.
    list->CenterOn(items[4]->transform());
    EXPECT_FLOAT_EQ(Y(), 100.0f);  // not at once
    Frames(3);
    EXPECT_GT(Y(), 100.0f);
    Settle();
    EXPECT_FLOAT_EQ(Y(), 400.0f);
}

TEST_F(ScrollTest, ContentThatFitsSitsAtTheTopAndCanBeKeptStill) {
    // Two rows are 200 units high in a 300-unit window, so they cannot fill it. They rest against
    // its top, which again is Y() = 100.
    Build(2);
    list->disableDragIfFits = true;
    EXPECT_TRUE(list->ContentFits());
    list->MoveContent({0, -40});
    list->RestrictWithinBounds(true);
    EXPECT_FLOAT_EQ(Y(), 100.0f);
    Down(0, 0);
    Frames(1);
    // 60 units is well over the drag threshold, so it is disableDragIfFits that keeps the content
    // in place.
    Move(0, 60);
    Frames(1);
    Up(0, 60);
    Settle(10);
    EXPECT_FLOAT_EQ(Y(), 100.0f);
}

TEST_F(ScrollTest, AHorizontalListIgnoresVerticalMoves) {
    list->movement = ScrollView::Movement::Horizontal;
    // Without momentum or bounds the result is just the pointer's path: x goes from 0 to -60 and
    // the 80 units of y are dropped.
    list->dragEffect = ScrollView::DragEffect::None;
    list->restrictWithinPanel = false;
    Down(0, 0);
    Frames(1);
    Move(-30, 40);
    Frames(1);
    Move(-60, 80);
    Frames(1);
    Up(-60, 80);
    Frames(5);
    EXPECT_FLOAT_EQ(content->transform()->localPosition().x, -60.0f);
    EXPECT_FLOAT_EQ(Y(), 100.0f);
}

TEST_F(ScrollTest, CenterOnChildSettlesOnTheNearestRowAfterADrag) {
    auto* centre = content->AddComponent<CenterOnChild>();
    centre->recenterOnDragEnd = true;
    int centred = 0;
    // Hooked before the component's first frame, so the single event expected at the end also
    // rules out an extra one raised on attaching.
    centre->onCenter.Add([&](void*) { ++centred; });
    Frames(1);
    Down(0, 0);
    Frames(1);
    Move(0, 60);
    Frames(1);
    Move(0, 130);
    Frames(2);
    Up(0, 130);
    Settle();
    // At y = 230 the rows' centres are at 230, 130, 30, -70, ...: the third is nearest.
    EXPECT_EQ(centre->CenteredObject(), items[2]->transform());
    // The third row's centre has to come from 30 to 0, which takes the content back from 230 to
    // 200.
    EXPECT_FLOAT_EQ(Y(), 200.0f);
    EXPECT_EQ(centred, 1);
}

TEST_F(ScrollTest, RowsOutsideTheWindowAreNotDrawnNorTouched) {
    for (Sprite* s : items) s->SetSpriteName("white");
    Frames(1);
    // Three rows fit in the window (and the clipping cuts the one below it).
    EXPECT_EQ(ui->FrameStats().drawn, 3);
    for (const UIDrawCommand& c : ui->DrawList().commands) {
        // The window centred on the 828 x 1792 screen, in pixels: (828 - 400) / 2 = 214 and (1792
        // - 300) / 2 = 746.
        EXPECT_EQ(c.clip, (UIClipRect{214, 746, 400, 300}));
    }
    // The point lies over the first row, but the rows have no button here and are not marked as
    // targets, so the list's own object answers.
    EXPECT_EQ(ui->Raycast(Px(0, 140))->gameObject()->name(), "List");
}

}  // namespace
}  // namespace fw::ui
