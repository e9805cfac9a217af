// Placement of widgets: the UI root's scaling and coordinate conversion, edge anchoring in both
// forms (edges to edges with offsets, relative positions with offsets), and alpha that
// multiplies down the hierarchy.
#include <gtest/gtest.h>

#include <array>

#include "platform/input.h"
#include "testkit/vector_matchers.h"
#include "widget_fixture.h"

namespace fw::ui {
namespace {

using engine::Vector2;

// Only queues the event; the new size is seen once a frame has run, so callers follow this with
// Frames(1).
void Resize(engine::HeadlessFace& face, int w, int h) {
    engine::InputEvent e{engine::InputEvent::Type::Resize};
    e.width = w;
    e.height = h;
    face.Queue(e);
}

// A screen in pixels and the root it should give: its height and width in UI units.
struct RootCase {
    int screenW, screenH;
    int activeHeight;
    float uiWidth;
};

// The reference is 828 x 1792. A wider screen keeps the height of 1792 and gains width: 1080 /
// 1920 * 1792 = 1008. A taller one keeps the width of 828 and gains height: 828 * 1800 / 720 =
// 2070.
TEST_F(UITest, RootKeepsTheReferenceRectangleOnEveryScreen) {
    const RootCase cases[] = {
        {828, 1792, 1792, 828.0f},    // the reference phone
        {414, 896, 1792, 828.0f},     // same shape, half the pixels
        {1080, 1920, 1792, 1008.0f},  // wider: all the height, more width
        {720, 1800, 2070, 828.0f},    // taller: all the width, more height
        {1792, 828, 1792, 3878.1f},   // landscape window
    };
    for (const RootCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screenW << " x " << c.screenH);
        Resize(*face, c.screenW, c.screenH);
        Frames(1);
        EXPECT_EQ(root->ActiveHeight(), c.activeHeight);
        EXPECT_NEAR(root->Size().x, c.uiWidth, 0.5f);
        EXPECT_FLOAT_EQ(root->PixelsPerUnit(),
                        static_cast<float>(c.screenH) / static_cast<float>(c.activeHeight));
        // The screen's centre is the origin, its corners the root's rectangle.
        EXPECT_THAT(root->ScreenToUI({c.screenW * 0.5f, c.screenH * 0.5f}),
                    fw::testing::IsNear(Vector2(0.0f, 0.0f), 1e-3f));
        // The screen point (width, 0) is the bottom right corner, so screen y counts up from the
        // bottom, as UI y does.
        Vector2 corner = root->ScreenToUI({static_cast<float>(c.screenW), 0.0f});
        EXPECT_NEAR(corner.x, root->Size().x * 0.5f, 0.01f);
        EXPECT_NEAR(corner.y, -c.activeHeight * 0.5f, 0.01f);
        EXPECT_THAT(root->UIToScreen(root->ScreenToUI({123.0f, 456.0f})),
                    fw::testing::IsNear(Vector2(123.0f, 456.0f), 1e-3f));
    }
}

// An anchor set on a widget, with the size and the local position of its pivot that must result.
struct AnchorCase {
    const char* what;
    Pivot pivot;
    // Edge form when relative is false: (left, bottom, right, top) offsets to the same edges.
    bool relative;
    // A fraction along the target: 0 is its left or bottom edge, 1 its right or top. Values
    // outside 0..1 reach past the target.
    float rel[4];  // left, bottom, right, top
    int abs[4];
    int width, height;
    Vector2 position;
};

// The target is a 400 x 200 widget centred at (100, 50): edges x -100..300, y -50..150.
TEST_F(UITest, AnchorsPlaceAndSizeTheWidgetFromTheTargetsEdges) {
    // For the inset case the edges are -100 + 20 = -80, -50 + 10 = -40, 300 - 30 = 270 and 150 -
    // 40 = 110: 350 x 150 with the top left corner at (-80, 110). For the quarters, x runs from
    // -100 + 0.25 * 400 = 0 to 200 and y from -40 to 0, so the centre is (100, -20).
    const AnchorCase cases[] = {
        {"edges, no offsets", Pivot::Center, false, {}, {0, 0, 0, 0}, 400, 200, {100, 50}},
        {"edges, a margin outside",
         Pivot::Center,
         false,
         {},
         {-10, -10, 10, 10},
         420,
         220,
         {100, 50}},
        {"edges, inset, top-left pivot",
         Pivot::TopLeft,
         false,
         {},
         {20, 10, -30, -40},
         350,
         150,
         {-80, 110}},
        {"relative quarter to three quarters",
         Pivot::Center,
         true,
         {0.25f, 0, 0.75f, 0},
         {0, 10, 0, 50},
         200,
         40,
         {100, -20}},
        {"relative centre line, bottom pivot",
         Pivot::Bottom,
         true,
         {0.5f, 0.5f, 0.5f, 1.0f},
         {-50, 0, 50, 0},
         100,
         100,
         {100, 50}},
        {"relative beyond the target",
         Pivot::BottomLeft,
         true,
         {1.0f, 0, 1.5f, 1.0f},
         {0, 0, 0, 0},
         200,
         200,
         {300, -50}},
    };
    Widget* target = AddWidget("Target", nullptr, 400, 200, 100, 50);
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.what);
        Widget* w = AddWidget(c.what, nullptr, 10, 10);
        // Set before the anchor, as the expected position is that of the pivot: the same rectangle
        // gives another localPosition for each pivot.
        w->SetPivot(c.pivot);
        if (c.relative)
            w->SetAnchor(target->transform(), c.rel[0], c.abs[0], c.rel[1], c.abs[1], c.rel[2],
                         c.abs[2], c.rel[3], c.abs[3]);
        else
            w->SetAnchor(target->transform(), c.abs[0], c.abs[1], c.abs[2], c.abs[3]);
        // Read back without running a frame: SetAnchor places and sizes the widget at once.
        EXPECT_EQ(w->Width(), c.width);
        EXPECT_EQ(w->Height(), c.height);
        EXPECT_FLOAT_EQ(w->transform()->localPosition().x, c.position.x);
        EXPECT_FLOAT_EQ(w->transform()->localPosition().y, c.position.y);
    }
}

TEST_F(UITest, AnchorToTheRootCoversTheScreenAndFollowsItsSize) {
    Widget* view = AddWidget("View", nullptr, 10, 10);
    view->SetAnchor(root->transform(), -10, -10, 10, 10);
    // The root is 828 x 1792 at the start, and 10 units on each side add 20 to both.
    EXPECT_EQ(view->Width(), 848);
    EXPECT_EQ(view->Height(), 1812);

    Resize(*face, 1080, 1920);  // 1008 x 1792 UI units
    Frames(1);
    // Nothing is called on the view itself: by default a widget's anchors are worked out again as
    // frames run. The width is 1008 + 20, while the height stays because this screen keeps the
    // 1792.
    EXPECT_EQ(view->Width(), 1028);
    EXPECT_EQ(view->Height(), 1812);
    EXPECT_FLOAT_EQ(view->transform()->localPosition().x, 0.0f);
}

TEST_F(UITest, AnchorsAreWorkedOutInTheWidgetsParentSpace) {
    // A parent moved right by 100 and scaled by 2: the root's edges lie at x = -257..157 there.
    engine::GameObject* holder = Make("Holder", rootObject->transform());
    holder->transform()->SetLocalPosition({100, 0, 0});
    holder->transform()->SetLocalScale({2, 2, 1});
    Widget* w = AddWidget("Inner", holder->transform(), 10, 10);
    w->SetAnchor(root->transform(), 0, 0, 0, 0);
    // The root's edges at -414 and 414 become (-414 - 100) / 2 = -257 and (414 - 100) / 2 = 157, a
    // width of 414 around -50. The height is 1792 / 2 = 896.
    EXPECT_EQ(w->Width(), 414);
    EXPECT_EQ(w->Height(), 896);
    EXPECT_FLOAT_EQ(w->transform()->localPosition().x, -50.0f);
    // Going back through the parent's offset and scale must land on the root's own edges, so a
    // mistake made in both size and position is caught too.
    auto c = w->RootCorners();
    EXPECT_NEAR(c[0].x, -414.0f, 1e-3f);  // the root's left edge, in UI space again
    EXPECT_NEAR(c[2].y, 896.0f, 1e-3f);
}

TEST_F(UITest, OneSidedAnchorsKeepTheSize) {
    Widget* left = AddWidget("Left", nullptr, 100, 60);
    // An edge is a target, a fraction along it and an offset in units. The right and bottom edges
    // stay without a target, so the size cannot be derived and is kept.
    left->leftAnchor = {root->transform(), 0.0f, 20};
    left->topAnchor = {root->transform(), 1.0f, -30};
    // The edges were filled in directly and not through SetAnchor, so the update is asked for here
    // instead of waiting for a frame.
    left->UpdateAnchors();
    EXPECT_EQ(left->Width(), 100);
    EXPECT_EQ(left->Height(), 60);
    // The left edge is at -414 + 20 = -394 and half the width of 100 leads to the centre at -344.
    // Below, the top edge is at 866 and the centre 30 lower, at 836.
    EXPECT_FLOAT_EQ(left->transform()->localPosition().x, -414.0f + 20.0f + 50.0f);
    EXPECT_FLOAT_EQ(left->transform()->localPosition().y, 896.0f - 30.0f - 30.0f);
}

TEST_F(UITest, AnchorToAPlainObjectUsesItsPosition) {
    engine::GameObject* marker = Make("Marker", rootObject->transform());
    marker->transform()->SetLocalPosition({-200, 300, 0});
    Widget* w = AddWidget("Badge", nullptr, 10, 10);
    w->SetAnchor(marker->transform(), -40, -20, 40, 20);
    // With no rectangle to measure, all four edges start from the one point, so the offsets alone
    // give the size: 40 + 40 = 80 by 20 + 20 = 40.
    EXPECT_EQ(w->Width(), 80);
    EXPECT_EQ(w->Height(), 40);
    EXPECT_FLOAT_EQ(w->transform()->localPosition().x, -200.0f);
    EXPECT_FLOAT_EQ(w->transform()->localPosition().y, 300.0f);
}

TEST_F(UITest, UpdatingAnchorsFollowAMovingTargetOnceAFrameOnEnableOnesStay) {
    Widget* target = AddWidget("Target", nullptr, 100, 100);
    Widget* follower = AddWidget("Follower", nullptr, 10, 10);
    follower->SetAnchor(target->transform(), 0, 0, 0, 0);
    Widget* fixed = AddWidget("Fixed", nullptr, 10, 10);
    // Set before SetAnchor, which still places the widget this once; later moves of the target are
    // then ignored until it is enabled again.
    fixed->updateAnchors = AnchorUpdate::OnEnable;
    fixed->SetAnchor(target->transform(), 0, 0, 0, 0);
    // A chain: the second hangs below the first, which follows the target.
    Widget* chained = AddWidget("Chained", nullptr, 10, 10);
    // All but the right edge use fraction 0: the widget spans the follower's width, from its
    // bottom edge to 50 below it.
    chained->SetAnchor(follower->transform(), 0.0f, 0, 0.0f, -50, 1.0f, 0, 0.0f, 0);
    // Going through the widgets in plain hierarchy order would place this one against the
    // follower's old rectangle. A single frame is run below, so targets have to be brought up to
    // date before what hangs on them.
    chained->transform()->SetSiblingIndex(0);  // updated before its target in the hierarchy

    target->transform()->SetLocalPosition({200, -100, 0});
    target->SetWidth(300);
    Frames(1);
    EXPECT_FLOAT_EQ(follower->transform()->localPosition().x, 200.0f);
    EXPECT_EQ(follower->Width(), 300);
    // The target is 100 high around -100, so the follower's bottom is -150. The chained widget
    // reaches from there to -200, with its centre at -175.
    EXPECT_FLOAT_EQ(chained->transform()->localPosition().y, -150.0f - 25.0f);
    EXPECT_EQ(chained->Width(), 300);
    EXPECT_FLOAT_EQ(fixed->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(fixed->Width(), 100);

    fixed->gameObject()->SetActive(false);
    // Takes effect within the call: the position is read with no frame in between.
    fixed->gameObject()->SetActive(true);  // enabling again brings it up to date
    EXPECT_FLOAT_EQ(fixed->transform()->localPosition().x, 200.0f);
}

// A follower anchored (every frame) to a target is left alone for a few frames, so the toolkit
// has seen it stand still; then one thing it depends on changes. Next frame it must stand where
// a full update from its anchors puts it, and not where it stood before.
TEST_F(UITest, AnAnchoredWidgetLeftAloneStillFollowsEveryChange) {
    // What the change functions may touch. They capture nothing, so anything they need, the face
    // included, has to come in through here.
    struct Scene {
        engine::HeadlessFace* face;
        engine::GameObject* targetHolder;
        Widget* target;
        Widget* other;
        engine::GameObject* holder;
        Widget* follower;
    };
    struct Case {
        const char* what;
        bool oneSided;  // only the left and bottom edges anchored: the size is the widget's own
        bool toRoot;    // the root's safe area is the target
        void (*change)(Scene&);
    };
    // Each row alters one input of the follower's placement. When placement comes to depend on
    // something new, it needs a row here, or a follower left at rest could miss it unnoticed.
    const Case cases[] = {
        {"the target moves", false, false,
         [](Scene& s) {
             s.target->transform()->SetLocalPosition({60, -40, 0});
         }},
        {"the target is resized", false, false, [](Scene& s) { s.target->SetWidth(260); }},
        {"the target's pivot changes", false, false,
         [](Scene& s) { s.target->SetPivot(Pivot::BottomLeft); }},
        {"the target's parent moves", false, false,
         [](Scene& s) {
             s.targetHolder->transform()->SetLocalPosition({-30, 70, 0});
         }},
        {"the target's parent is scaled", false, false,
         [](Scene& s) {
             s.targetHolder->transform()->SetLocalScale({1.5f, 0.5f, 1});
         }},
        {"the target is switched off and offers its position", false, false,
         [](Scene& s) { s.target->SetEnabled(false); }},
        {"the target moves to another parent", false, false,
         [](Scene& s) { s.target->transform()->SetParent(s.holder->transform(), false); }},
        {"the follower's parent moves", false, false,
         [](Scene& s) {
             s.holder->transform()->SetLocalPosition({25, 35, 0});
         }},
        {"the follower's parent is rotated", false, false,
         [](Scene& s) {
             s.holder->transform()->SetLocalEulerAngles({0, 0, 90});
         }},
        {"the follower is scaled", false, false,
         [](Scene& s) {
             s.follower->transform()->SetLocalScale({2, 2, 1});
         }},
        {"the follower moves to another parent", false, false,
         [](Scene& s) { s.follower->transform()->SetParent(s.targetHolder->transform(), false); }},
        {"an edge's offset is changed in place", false, false,
         [](Scene& s) { s.follower->leftAnchor.absolute = -45; }},
        {"an edge's target is changed in place", false, false,
         [](Scene& s) { s.follower->rightAnchor.target = s.other->transform(); }},
        {"the follower's size, one-sided", true, false, [](Scene& s) { s.follower->SetWidth(90); }},
        {"the follower's pivot, one-sided", true, false,
         [](Scene& s) { s.follower->SetPivot(Pivot::TopRight); }},
        {"the safe area changes", false, true,
         [](Scene&) {
             engine::Screen::SetSafeAreaInsets({0, 88, 0, 68});
         }},
        {"the screen is resized", false, true, [](Scene& s) { Resize(*s.face, 1080, 1920); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so one case's changes to parents, pivots or scales do not
        // reach the next.
        Scene s{};
        s.face = face;
        s.targetHolder = Make("TargetHolder", rootObject->transform());
        s.targetHolder->transform()->SetLocalPosition({10, 20, 0});
        s.target = AddWidget("Target", s.targetHolder->transform(), 200, 120, 30, 40);
        s.other = AddWidget("Other", nullptr, 80, 80, -150, -200);
        s.holder = Make("Holder", rootObject->transform());
        s.holder->transform()->SetLocalPosition({-20, 0, 0});
        s.follower = AddWidget("Follower", s.holder->transform(), 50, 30);
        engine::Transform* target = c.toRoot ? root->transform() : s.target->transform();
        if (c.oneSided) {
            s.follower->leftAnchor = {target, 0.0f, 15};
            s.follower->bottomAnchor = {target, 0.5f, -10};
        } else {
            // The target spans x -60..140 and y 0..120 in UI space, so the edges are -45, 0.25 *
            // 120 - 10 = 20, 135 and 140. That is 180 x 120 around (45, 80), or (65, 80) inside
            // the holder at -20.
            s.follower->SetAnchor(target, 0.0f, 15, 0.25f, -10, 1.0f, -5, 1.0f, 20);
        }
        // Makes the left and bottom edges measure from the root's safe area in the two root cases,
        // and from the plain rectangle in the others.
        s.follower->leftAnchor.safeArea = s.follower->bottomAnchor.safeArea = c.toRoot;
        Frames(3);
        const engine::Vector3 before = s.follower->transform()->localPosition();
        const std::array<int, 2> sizeBefore{s.follower->Width(), s.follower->Height()};

        c.change(s);
        // Exactly one frame: a follower that catches up a frame late must fail.
        Frames(1);
        const engine::Vector3 followed = s.follower->transform()->localPosition();
        const std::array<int, 2> sizeFollowed{s.follower->Width(), s.follower->Height()};
        // A full update from the same anchors is the yardstick. If it moves or resizes anything,
        // the frame before had left the follower out of date.
        s.follower->UpdateAnchors();
        EXPECT_EQ(s.follower->transform()->localPosition(), followed);
        EXPECT_EQ((std::array<int, 2>{s.follower->Width(), s.follower->Height()}), sizeFollowed);
        // Without this, a change that has no effect on the follower would pass the two checks
        // above and prove nothing.
        EXPECT_TRUE(followed != before || sizeFollowed != sizeBefore) << "nothing moved";

        // Insets and screen size outlive the widgets, so they are put back before the next case
        // measures its starting position.
        engine::Screen::SetSafeAreaInsets({});
        Resize(*face, 828, 1792);
        // Whichever case ran, the target and the follower hang below one of the two holders, so
        // they are not listed themselves.
        for (engine::GameObject* go : {s.targetHolder, s.other->gameObject(), s.holder})
            engine::Object::DestroyImmediate(go);
        Frames(1);
    }
}

TEST_F(UITest, AnchoringToAnObjectKeepsTheWidgetWhereItIs) {
    Widget* target = AddWidget("Target", nullptr, 400, 400, 0, 0);
    Widget* w = AddWidget("Inside", nullptr, 100, 50, 120, -80);
    // Given just a target, SetAnchor works the offsets out from where the widget stands now and
    // leaves it there.
    w->SetAnchor(target->transform());
    EXPECT_EQ(w->Width(), 100);
    EXPECT_FLOAT_EQ(w->transform()->localPosition().x, 120.0f);
    EXPECT_EQ(w->leftAnchor.absolute, 270);   // 70 - (-200)
    EXPECT_EQ(w->rightAnchor.absolute, -30);  // 170 - 200
    // The target now spans -300..300, so the edges go to -300 + 270 = -30 and 300 - 30 = 270,
    // which is 300 wide.
    target->SetDimensions(600, 400);
    Frames(1);
    // Each edge keeps its distance to its own edge of the target, so the widget stretches.
    EXPECT_EQ(w->Width(), 300);
}

TEST_F(UITest, AlphaMultipliesDownTheHierarchy) {
    Widget* a = AddWidget("A", nullptr, 100, 100);
    a->SetAlpha(0.5f);
    // An object without a widget, put in between to show that alpha passes through it from A to B.
    engine::GameObject* plain = Make("Plain", a->transform());
    auto* b = AddWidget<Sprite>("B", plain->transform(), 50, 50);
    b->SetAlpha(0.5f);
    auto* c = AddWidget<Sprite>("C", b->transform(), 20, 20);
    // B is given no sprite name and A is a plain widget, so C is the one thing that can reach the
    // draw list.
    c->SetSpriteName("white");
    c->SetAlpha(0.8f);
    // 0.5 * 0.5 * 0.8 = 0.2, with each widget's own alpha counted once.
    EXPECT_FLOAT_EQ(c->FinalAlpha(), 0.2f);

    // A disabled widget is not there: its alpha does not count.
    b->SetEnabled(false);
    // With B left out the product is 0.5 * 0.8 = 0.4. The chain is not cut at B: A still counts.
    EXPECT_FLOAT_EQ(c->FinalAlpha(), 0.4f);
    b->SetEnabled(true);

    // The draw list is built as a frame runs, so B's return and the alphas show in it after this.
    Frames(1);
    const UIDrawList& list = ui->DrawList();
    ASSERT_EQ(list.vertices.size(), 4u);      // only C draws
    EXPECT_EQ(list.vertices[0].color.a, 51);  // 0.2 of 255

    // A fully transparent parent takes what is below it off the draw list altogether, instead of
    // leaving vertices with alpha 0.
    a->SetAlpha(0.0f);
    Frames(1);
    EXPECT_TRUE(ui->DrawList().vertices.empty());
}

}  // namespace
}  // namespace fw::ui
