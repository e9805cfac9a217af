/*
 * Works out where widgets lie and keeps their edges attached to other objects. Corners are
 * computed on demand from size, pivot and the transform chain, and nothing is cached. An anchor
 * update first settles targets that are anchored themselves, then records the inputs of the
 * placement as bytes, and places the widget when forced or when those bytes differ from the last
 * record. Placement changes position and size but leaves scale and rotation alone. The anchorFrame
 * stamp lets one widget see that another has already been handled in this frame, and a busy flag
 * on each widget ends re-entry.
 */
#include "platform/ui/widget.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui/ui_root.h"

namespace fw::ui {

using engine::Matrix4x4;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

engine::Vector2 PivotOffset(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    // Reached only by a value outside the enumeration, which counts as the centre.
    return {0.5f, 0.5f};
}

namespace {

// The rightmost factor acts first: a point is scaled, then rotated, then moved into the parent's
// space.
Matrix4x4 LocalMatrix(const Transform* t) {
    return glm::translate(Matrix4x4(1.0f), t->localPosition()) *
           glm::mat4_cast(t->localRotation()) * glm::scale(Matrix4x4(1.0f), t->localScale());
}

// The point is taken at z = 0 and the resulting z is dropped. There is no division by w, so the
// matrix has to be affine, as products of moves, rotations and scales are.
Vector2 Apply(const Matrix4x4& m, Vector2 p) {
    Vector3 r = Vector3(m * engine::Vector4(p.x, p.y, 0.0f, 1.0f));
    return {r.x, r.y};
}

// A disabled widget counts as no widget: it lends no alpha, is passed over as a parent, and as an
// anchor target offers just its position.
Widget* EnabledWidget(const engine::GameObject* go) {
    auto* w = go->GetComponent<Widget>();
    return (w && w->enabled()) ? w : nullptr;
}

// The corners of what an anchor's target offers in its own space: an enabled widget its
// rectangle, the UI root the screen (or its safe area), anything else its position.
std::array<Vector2, 4> TargetLocalCorners(engine::GameObject* go, Widget* w, bool safeArea) {
    // The widget is tested first, so an object carrying both a widget and a UI root offers the
    // widget's rectangle. Callers index the result, so each branch must keep the order
    // bottom-left, top-left, top-right, bottom-right.
    if (w) return w->LocalCorners();
    if (auto* root = go->GetComponent<UIRoot>()) {
        engine::Rect r = safeArea ? root->SafeRect() : root->ScreenRect();
        return {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()},
                Vector2{r.xMax(), r.y}};
    }
    // All four corners coincide at the object's origin, so the relative part of an anchor has no
    // effect here and the absolute offset alone separates the edges.
    std::array<Vector2, 4> none;
    none.fill(Vector2{0.0f});
    return none;
}

// The four corners of whatever an anchor's target offers, in world space.
std::array<Vector2, 4> TargetWorldCorners(Transform* target, bool safeArea = false) {
    engine::GameObject* go = target->gameObject();
    Widget* w = EnabledWidget(go);
    // A target that follows anchors of its own is placed first.
    if (w && w->IsAnchored() && w->anchorFrame != engine::Time::frameCount()) w->UpdateAnchors();
    // Read after the update above, which may have moved the target.
    const Matrix4x4 world = target->localToWorldMatrix();
    const std::array<Vector2, 4> local = TargetLocalCorners(go, w, safeArea);
    std::array<Vector2, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = Apply(world, local[i]);
    return out;
}

}  // namespace

// What an anchor update reads, as bytes (so a change of any kind is seen). Its buffer only
// grows: appending is a copy, since it is filled for every anchored widget every frame.
class AnchorInputLog {
public:
    template <typename T>
    void Add(const T& value) {
        // Copying raw bytes is defined only for such types. The check does not rule out padding,
        // which is why the structs made for this log also assert their exact size.
        static_assert(std::is_trivially_copyable_v<T>);
        // Grows to twice the need plus 256: a first value of 36 bytes makes the buffer 328 long.
        // The buffer is therefore usually longer than its content, and used_ alone tells where the
        // content ends.
        if (used_ + sizeof(T) > bytes_.size()) bytes_.resize(2 * (used_ + sizeof(T)) + 256);
        std::memcpy(bytes_.data() + used_, &value, sizeof(T));
        used_ += sizeof(T);
    }
    void Clear() { used_ = 0; }
    bool Same(const std::vector<std::byte>& seen) const {
        // The sizes are compared first so that memcmp stays inside both buffers. Floats are
        // compared by their bits: 0.0 and -0.0 count as a change, which costs just one more
        // placement, while an unchanged NaN counts as the same.
        return used_ == seen.size() && std::memcmp(bytes_.data(), seen.data(), used_) == 0;
    }
    void CopyTo(std::vector<std::byte>& seen) const {
        seen.assign(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(used_));
    }

private:
    std::vector<std::byte> bytes_;
    std::size_t used_ = 0;
};

namespace {

// Every transform from t up to the top of its hierarchy (a world matrix depends on exactly
// these): which one it is and its local position, rotation and scale.
void AppendTransformChain(AnchorInputLog& out, const Transform* t) {
    struct Link {
        const Transform* transform;
        Vector3 position;
        engine::Quaternion rotation;
        Vector3 scale;
    };
    static_assert(sizeof(Link) == sizeof(Transform*) + 10 * 4);
    for (; t; t = t->parent())
        out.Add(Link{t, t->localPosition(), t->localRotation(), t->localScale()});
    // Without this mark a short chain followed by other data could read like a longer chain.
    out.Add(static_cast<const Transform*>(nullptr));  // where the chain ends
}

}  // namespace

void Widget::SetWidth(int value) {
    // Anchored edges that have crossed ask for a negative width, which becomes 0 here.
    width_ = std::max(0, value);
}
void Widget::SetHeight(int value) {
    height_ = std::max(0, value);
}
void Widget::SetDimensions(int w, int h) {
    SetWidth(w);
    SetHeight(h);
}

// The walk starts at the parent so that the widget's own alpha counts once, and stops before a
// widget on the UI root itself is counted. An alpha of 0.5 under parents of 0.5 and 0.8 gives 0.2.
float Widget::FinalAlpha() const {
    float a = color_.a;
    for (const Transform* t = transform()->parent(); t; t = t->parent()) {
        if (t->gameObject()->GetComponent<UIRoot>()) break;
        if (Widget* w = EnabledWidget(t->gameObject())) a *= w->color_.a;
    }
    return a;
}

// The offset is the pivot's share of the size, negated. A 100 by 40 widget with a top-left pivot
// (0, 1) gets x = 0 and y = -40, so it spans -40 to 0 vertically.
engine::Rect Widget::LocalRect() const {
    Vector2 p = PivotOffset();
    float w = static_cast<float>(width_), h = static_cast<float>(height_);
    return {-p.x * w, -p.y * h, w, h};
}

std::array<Vector2, 4> Widget::LocalCorners() const {
    engine::Rect r = LocalRect();
    return {Vector2{r.x, r.y}, Vector2{r.x, r.yMax()}, Vector2{r.xMax(), r.yMax()},
            Vector2{r.xMax(), r.y}};
}

// Each ancestor's matrix is multiplied on the left, so the child's own transform acts first. The
// UI root's transform is left out, which makes the result relative to the root; with no root
// above, the walk runs to the top of the hierarchy. A null t gives the identity.
Matrix4x4 RootSpaceMatrix(const Transform* t) {
    Matrix4x4 m(1.0f);
    for (; t; t = t->parent()) {
        if (t->gameObject()->GetComponent<UIRoot>()) break;
        m = LocalMatrix(t) * m;
    }
    return m;
}

Widget* ParentWidget(const Widget& widget) {
    for (const Transform* t = widget.transform()->parent(); t; t = t->parent()) {
        // Tested before the widget, so a widget sitting on the UI root object is not reported as a
        // parent.
        if (t->gameObject()->GetComponent<UIRoot>()) return nullptr;
        if (Widget* w = EnabledWidget(t->gameObject())) return w;
    }
    return nullptr;
}

std::array<Vector2, 4> Widget::RootCorners() const {
    Matrix4x4 m = RootSpaceMatrix(transform());
    auto c = LocalCorners();
    for (auto& p : c) p = Apply(m, p);
    return c;
}

// With no UI root above, the corners come back unmapped, in the space of the hierarchy's top
// rather than in pixels.
std::array<Vector2, 4> Widget::ScreenCorners() const {
    auto c = RootCorners();
    if (UIRoot* root = Root())
        for (auto& p : c) p = root->UIToScreen(p);
    return c;
}

// The search includes the widget's own object, unlike ParentWidget.
UIRoot* Widget::Root() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (auto* r = t->gameObject()->GetComponent<UIRoot>()) return r;
    return nullptr;
}

bool Widget::IsAnchored() const {
    return leftAnchor.IsSet() || rightAnchor.IsSet() || bottomAnchor.IsSet() || topAnchor.IsSet();
}

// Offsets are added, so insetting takes positive values at left and bottom and negative ones at
// right and top: 10, 20, -10, -20 leaves a margin of 10 at the sides and 20 above and below.
void Widget::SetAnchor(Transform* target, int left, int bottom, int right, int top) {
    SetAnchor(target, 0.0f, left, 0.0f, bottom, 1.0f, right, 1.0f, top);
}

void Widget::SetAnchor(Transform* target, float left, int leftOffset, float bottom,
                       int bottomOffset, float right, int rightOffset, float top, int topOffset) {
    // The whole anchor is replaced, so safeArea falls back to false on every edge; set it after
    // this call.
    leftAnchor = {target, left, leftOffset};
    bottomAnchor = {target, bottom, bottomOffset};
    rightAnchor = {target, right, rightOffset};
    topAnchor = {target, top, topOffset};
    UpdateAnchors();
}

void Widget::SetAnchor(Transform* target) {
    if (!target) {
        ResetAnchors();
        return;
    }
    // The offsets that keep every edge where it is now, measured in the parent's space.
    Transform* parent = transform()->parent();
    Matrix4x4 toParent = parent ? parent->worldToLocalMatrix() : Matrix4x4(1.0f);
    // Taken without the safe area, matching the anchors stored below, whose safeArea is false.
    auto t = TargetWorldCorners(target);
    for (auto& p : t) p = Apply(toParent, p);
    Vector3 pos = transform()->localPosition();
    Vector3 scale = transform()->localScale();
    engine::Rect r = LocalRect();
    // Edges come from position and scale alone; the widget's own rotation is not considered.
    // PlaceByAnchors starts from the same formula.
    float l = pos.x + r.x * scale.x, b = pos.y + r.y * scale.y;
    float rr = pos.x + r.xMax() * scale.x, tt = pos.y + r.yMax() * scale.y;
    auto offset = [](float edge, float anchor) {
        return static_cast<int>(std::lround(edge - anchor));
    };
    // At position 50, width 100, a centred pivot and scale 1 the left edge is at 0; with the
    // target's left side at -30 the offset becomes 30, and -30 + 30 puts the edge back at 0.
    // Rounding to whole units can shift an edge by up to half a unit.
    leftAnchor = {target, 0.0f, offset(l, (t[0].x + t[1].x) * 0.5f)};
    rightAnchor = {target, 1.0f, offset(rr, (t[2].x + t[3].x) * 0.5f)};
    bottomAnchor = {target, 0.0f, offset(b, (t[0].y + t[3].y) * 0.5f)};
    topAnchor = {target, 1.0f, offset(tt, (t[1].y + t[2].y) * 0.5f)};
    UpdateAnchors();
}

void Widget::ResetAnchors() {
    leftAnchor = bottomAnchor = rightAnchor = topAnchor = AnchorPoint{};
}

// Must cover everything PlaceByAnchors reads: an input missing here could change without the
// widget following it. The widget's own rotation is left out because placement does not use it.
void Widget::ReadAnchorInputs(AnchorInputLog& out) const {
    // Fields of one size: the struct has no padding, whose bytes would differ at random.
    struct Own {
        Vector3 position, scale;
        int width, height;
        Pivot pivot;
    };
    static_assert(sizeof(Own) == 9 * 4);
    const Transform* t = transform();
    out.Add(Own{t->localPosition(), t->localScale(), width_, height_, pivot_});
    AppendTransformChain(out, t->parent());
    // The unused field fills what would be padding: with 8-byte pointers the other fields take 20
    // bytes, which alignment would round up to 24.
    struct Edge {
        const Transform* target;
        float relative;
        int absolute, safeArea, unused;
    };
    static_assert(sizeof(Edge) == sizeof(Transform*) + 4 * 4);
    const std::array<const AnchorPoint*, 4> anchors{&leftAnchor, &rightAnchor, &bottomAnchor,
                                                    &topAnchor};
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const AnchorPoint& a = *anchors[i];
        Transform* target = a.target.Get();
        out.Add(Edge{target, a.relative, a.absolute, a.safeArea ? 1 : 0, 0});
        // An unset edge has still been logged with a null target, so clearing an anchor shows as a
        // change.
        if (!target) continue;
        // Edges on the same target read the same things: once is enough.
        bool before = false;
        // The safe area flag is part of the match because one UI root offers two different
        // rectangles.
        for (std::size_t j = 0; j < i && !before; ++j)
            before = anchors[j]->target.Get() == target && anchors[j]->safeArea == a.safeArea;
        if (before) continue;
        engine::GameObject* go = target->gameObject();
        Widget* w = EnabledWidget(go);
        UIRoot* root = w ? nullptr : go->GetComponent<UIRoot>();
        if (root) {
            // What the screen's rectangle and its safe area follow from, cheaper to read than
            // to work out.
            struct Screen {
                int width, height;
                engine::Rect safeArea;
                int scaling, manualWidth, manualHeight, fitWidth, fitHeight;
            };
            static_assert(sizeof(Screen) == 11 * 4);
            // The safe area is logged as an empty rectangle for edges that don't use it, so its
            // changes don't cause placements for them.
            out.Add(Screen{engine::Screen::width(), engine::Screen::height(),
                           a.safeArea ? engine::Screen::safeArea() : engine::Rect{},
                           static_cast<int>(root->scaling), root->manualWidth, root->manualHeight,
                           root->fitWidth ? 1 : 0, root->fitHeight ? 1 : 0});
        } else {
            out.Add(TargetLocalCorners(go, w, a.safeArea));
        }
        AppendTransformChain(out, target);
    }
}

void Widget::UpdateAnchors() {
    FollowAnchors(true);
}

void Widget::FollowAnchors() {
    FollowAnchors(false);
}

void Widget::FollowAnchors(bool always) {
    if (updatingAnchors_ || !IsAnchored()) return;  // a cycle of anchors stops here
    updatingAnchors_ = true;
    const int frame = engine::Time::frameCount();
    // Stamped before the recursion. If A and B are anchored to each other, A stamps itself and
    // visits B; B finds A stamped, places itself against A's present position, and then A places
    // itself against B.
    anchorFrame = frame;
    // Targets that follow anchors of their own are placed first, in the order the edges read
    // them.
    Transform* last = nullptr;
    for (const AnchorPoint* a : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor}) {
        Transform* target = a->target.Get();
        // This skips just a run of the same target; an anchored one met again later is caught by
        // its anchorFrame.
        if (!target || target == last) continue;
        last = target;
        Widget* w = EnabledWidget(target->gameObject());
        if (w && w->IsAnchored() && w->anchorFrame != frame) w->FollowAnchors();
    }
    // What it reads before it moves the widget: a move that changes what it reads (a target
    // below the widget itself) is followed up in the next frame, as before.
    thread_local AnchorInputLog inputs;
    // The buffer is shared by all widgets on the thread. It may be filled only after the recursion
    // above, which uses it too, and is copied out before placement.
    inputs.Clear();
    ReadAnchorInputs(inputs);
    // The record holds the position and size from before placement. After a move the next call
    // therefore sees a difference and places once more, and if that changes nothing the call after
    // it is skipped.
    if (always || !inputs.Same(anchorInputs_)) {
        inputs.CopyTo(anchorInputs_);
        PlaceByAnchors();
    }
    updatingAnchors_ = false;
}

// Works in the parent's space, each axis on its own. Two anchored edges stretch the widget between
// them, a single one shifts it at its present size, and an axis with none keeps its position and
// size.
void Widget::PlaceByAnchors() {
    Transform* parent = transform()->parent();
    const Matrix4x4 toParent = parent ? parent->worldToLocalMatrix() : Matrix4x4(1.0f);
    // Midpoints of the target's left, top, right and bottom edges in the parent's space.
    struct Sides {
        float left, right, bottom, top;
    };
    auto sidesOf = [&](const AnchorPoint& a) {
        auto c = TargetWorldCorners(a.target.Get(), a.safeArea);
        for (auto& p : c) p = Apply(toParent, p);
        return Sides{(c[0].x + c[1].x) * 0.5f, (c[2].x + c[3].x) * 0.5f, (c[0].y + c[3].y) * 0.5f,
                     (c[1].y + c[2].y) * 0.5f};
    };
    // With the target's sides at 0 and 200, a relative 0.5 and an absolute 10 put the edge at 110.
    // A relative value outside 0 to 1 lies beyond the target.
    auto horizontal = [&](const AnchorPoint& a) {
        Sides s = sidesOf(a);
        return engine::Mathf::LerpUnclamped(s.left, s.right, a.relative) +
               static_cast<float>(a.absolute);
    };
    auto vertical = [&](const AnchorPoint& a) {
        Sides s = sidesOf(a);
        return engine::Mathf::LerpUnclamped(s.bottom, s.top, a.relative) +
               static_cast<float>(a.absolute);
    };

    Vector3 pos = transform()->localPosition();
    Vector3 scale = transform()->localScale();
    // Stands in for a scale near zero, because the size is divided by it below. Negative scales
    // are kept.
    const float sx = std::fabs(scale.x) > 1e-6f ? scale.x : 1.0f;
    const float sy = std::fabs(scale.y) > 1e-6f ? scale.y : 1.0f;
    engine::Rect r = LocalRect();
    float lt = pos.x + r.x * sx, rt = pos.x + r.xMax() * sx;
    float bt = pos.y + r.y * sy, tt = pos.y + r.yMax() * sy;
    const float w = static_cast<float>(width_) * sx, h = static_cast<float>(height_) * sy;

    const bool hl = leftAnchor.IsSet(), hr = rightAnchor.IsSet();
    const bool vb = bottomAnchor.IsSet(), vt = topAnchor.IsSet();
    if (hl) lt = horizontal(leftAnchor);
    if (hr) rt = horizontal(rightAnchor);
    if (hl && !hr) rt = lt + w;
    if (hr && !hl) lt = rt - w;
    if (vb) bt = vertical(bottomAnchor);
    if (vt) tt = vertical(topAnchor);
    if (vb && !vt) tt = bt + h;
    if (vt && !vb) bt = tt - h;

    Vector2 pv = PivotOffset();
    if (hl || hr) {
        // Edges at 20 and 170 with a centred pivot give position 95 and, at scale 1, width 150; at
        // scale 2 the width is 75. The width comes from the unrounded edges, so rounding the
        // position does not affect it.
        pos.x = std::round(engine::Mathf::LerpUnclamped(lt, rt, pv.x));
        SetWidth(static_cast<int>(std::floor((rt - lt) / sx + 0.5f)));
    }
    if (vb || vt) {
        pos.y = std::round(engine::Mathf::LerpUnclamped(bt, tt, pv.y));
        SetHeight(static_cast<int>(std::floor((tt - bt) / sy + 0.5f)));
    }
    // z still holds the value read at the start, so anchoring leaves it unchanged.
    if (pos != transform()->localPosition()) transform()->SetLocalPosition(pos);
}

void Widget::OnFill(UIGeometry&) {}

void Widget::OnEnable() {
    // Applies to both update modes, and is forced even if the inputs match the last record.
    if (IsAnchored()) UpdateAnchors();
}

}  // namespace fw::ui
