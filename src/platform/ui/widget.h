#pragma once
// The base of everything the toolkit draws or hit-tests: a rectangle of UI units on a game object,
// placed by the object's transform (local position, rotation about the screen's normal, scale)
// around a pivot, with a depth that orders drawing and touching, a colour whose alpha multiplies
// down the hierarchy, and optional anchoring of each edge to another object's edges.
//
// UI space is the UI root's own space: origin at the centre of the screen, x right, y up, in
// UI units (see UIRoot for how they map to pixels).
#include <array>
#include <cstddef>
#include <vector>

#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/ui/ui_geometry.h"

namespace fw::ui {

class AnchorInputLog;
class UIRoot;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Where the pivot lies in the rectangle: (0, 0) bottom left, (1, 1) top right.
engine::Vector2 PivotOffset(Pivot pivot);

// One edge's anchor: the edge lies at `relative` across the target (0 = the target's left or
// bottom edge, 1 = its right or top edge, 0.5 = its centre) plus `absolute` UI units. A target
// with a widget offers that widget's rectangle, the UI root offers the screen (or, with
// `safeArea`, the part of it no notch or home indicator covers), any other object offers its
// position.
struct AnchorPoint {
    engine::Ref<engine::Transform> target;
    float relative = 0.0f;
    int absolute = 0;
    bool safeArea = false;
    bool IsSet() const { return static_cast<bool>(target); }
};

enum class AnchorUpdate {
    OnEnable,  // when set and when the widget is enabled
    OnUpdate,  // every frame (follows a target that moves or a screen that is resized)
};

class Widget : public engine::Behaviour {
public:
    // Size in UI units (whole units, at least 0).
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int value);
    void SetHeight(int value);
    void SetDimensions(int w, int h);

    Pivot GetPivot() const { return pivot_; }
    // Changes the pivot; the rectangle moves around the unchanged position.
    void SetPivot(Pivot value) { pivot_ = value; }
    engine::Vector2 PivotOffset() const { return ui::PivotOffset(pivot_); }

    // Drawing and hit order: higher depth is drawn later and touched first. Among equal depths
    // the later object in the hierarchy wins. A Panel starts its own group (see Panel).
    int Depth() const { return depth_; }
    void SetDepth(int value) { depth_ = value; }

    // Colour tint; its alpha is the widget's own alpha.
    const engine::Color& GetColor() const { return color_; }
    void SetColor(const engine::Color& value) { color_ = value; }
    float Alpha() const { return color_.a; }
    void SetAlpha(float value) { color_.a = value; }
    // The alpha multiplied by every enclosing widget's alpha up to the UI root.
    float FinalAlpha() const;

    // Whether the pointer can hit this widget (buttons, scroll views and inputs switch it on;
    // a blocking overlay sets it by hand). Invisible widgets are never hit.
    bool raycastTarget = false;

    // --- placement
    // The rectangle in the widget's own space: its pivot is at the origin.
    engine::Rect LocalRect() const;
    // Corners in the widget's own space: bottom-left, top-left, top-right, bottom-right.
    std::array<engine::Vector2, 4> LocalCorners() const;
    // Corners in UI space (through every transform up to the UI root).
    std::array<engine::Vector2, 4> RootCorners() const;
    // Corners in screen pixels (bottom-left origin); the UI root's mapping.
    std::array<engine::Vector2, 4> ScreenCorners() const;
    // The UI root above this widget (null when there is none).
    UIRoot* Root() const;

    // --- anchors
    AnchorPoint leftAnchor, bottomAnchor, rightAnchor, topAnchor;
    AnchorUpdate updateAnchors = AnchorUpdate::OnUpdate;
    bool IsAnchored() const;
    // Every edge to the same edge of target, offset by whole units: left and bottom edges follow
    // the target's left and bottom, right and top its right and top.
    void SetAnchor(engine::Transform* target, int left, int bottom, int right, int top);
    // Every edge at a relative position of target (0 = left or bottom, 1 = right or top) plus an
    // absolute offset in UI units.
    void SetAnchor(engine::Transform* target, float left, int leftOffset, float bottom,
                   int bottomOffset, float right, int rightOffset, float top, int topOffset);
    // Anchors every edge to target keeping the widget where it is now.
    void SetAnchor(engine::Transform* target);
    void ResetAnchors();
    // Moves and sizes the widget from its anchors now (the toolkit also does it once per frame
    // for OnUpdate anchors). Targets that are anchored themselves are brought up to date first.
    void UpdateAnchors();
    // The same as UpdateAnchors, but passed over when nothing it reads has changed since the last
    // update: the widget's own position, scale, size and pivot, the anchors, every transform from
    // its parent up, and for each target every transform from it up and the rectangle it offers.
    // The toolkit follows OnUpdate anchors this way every frame, since most stand still.
    void FollowAnchors();

    // --- drawing (called by the toolkit while it builds the draw list)
    // Fills the geometry in the widget's own space. The base widget draws nothing.
    virtual void OnFill(UIGeometry& geometry);
    // Brings derived state (text layout, size that follows content) up to date before drawing,
    // for a screen of that many pixels per UI unit.
    virtual void UpdateLayout(float /*pixelsPerUnit*/) {}
    // Whether it is a Panel (which starts a drawing group of its own).
    bool IsPanel() const { return isPanel_; }

    void OnEnable() override;

    // Frame of the last anchor update (so chains of anchors resolve once per frame).
    int anchorFrame = -1;

protected:
    int width_ = 100;
    int height_ = 100;
    int depth_ = 0;
    Pivot pivot_ = Pivot::Center;
    engine::Color color_{1, 1, 1, 1};
    bool isPanel_ = false;

private:
    // Appends everything the anchor update reads.
    void ReadAnchorInputs(AnchorInputLog& out) const;
    void FollowAnchors(bool always);
    // Moves and sizes the widget from its anchors' targets as they stand.
    void PlaceByAnchors();

    bool updatingAnchors_ = false;
    // What the last anchor update read (see FollowAnchors); empty: not known.
    std::vector<std::byte> anchorInputs_;
};

// Space of another object relative to the UI root, and the edges it offers to anchors.
engine::Matrix4x4 RootSpaceMatrix(const engine::Transform* t);
// A widget's nearest widget ancestor (excluding itself), or null.
Widget* ParentWidget(const Widget& widget);

}  // namespace fw::ui
