/*
 * Scrolls by moving the content transform while the view stays put. Distances are measured in the
 * scroll view's own space, with y upwards, and converted to the content parent's space when a
 * position is written. BeginDrag, Drag and EndDrag gather a speed in momentum_; after release,
 * Tick spends it as a glide, or closes in on springTarget_ while springing_ is set. SpringBy is
 * the shared way to a new place, at once or over several steps, and clears momentum_ as it starts.
 * The bounds check in Tick relies on wasMoving_, carried over from the step before.
 */
#include "platform/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/ui/panel.h"
#include "platform/ui/widget.h"

namespace fw::ui {

using engine::Rect;
using engine::Vector2;

namespace {

Affine2D RootMap(const engine::Transform* t) {
    return Affine2D::FromMatrix(RootSpaceMatrix(t));
}

// Only the linear part: how a distance (not a point) maps.
Vector2 ApplyLinear(const Affine2D& m, Vector2 v) {
    return {m.a * v.x + m.c * v.y, m.b * v.x + m.d * v.y};
}

// The move that brings bounds inside view, or to its top-left when it is smaller.
Vector2 Constrain(const Rect& b, const Rect& v) {
    // With a view of y 0..100, content at -150..50 leaves a gap of 50 at the top and gets off.y =
    // 50; content at 20..220 leaves a gap of 20 at the bottom and gets -20; content at -50..150
    // covers the view and gets 0.
    Vector2 off{0.0f};
    if (b.width <= v.width) {
        off.x = v.x - b.x;
    } else if (b.x > v.x) {
        off.x = v.x - b.x;
    } else if (b.xMax() < v.xMax()) {
        off.x = v.xMax() - b.xMax();
    }
    // Content no taller than the view is pinned to the top edge even when it lies wholly inside,
    // so a short list does not float.
    if (b.height <= v.height) {
        off.y = v.yMax() - b.yMax();
    } else if (b.yMax() < v.yMax()) {
        off.y = v.yMax() - b.yMax();
    } else if (b.y > v.y) {
        off.y = v.y - b.y;
    }
    return off;
}

constexpr float kRest = 0.5f;        // units: closer than this, a spring has arrived
constexpr float kStillSpeed = 5.0f;  // units per second: slower than this, a fling has stopped

}  // namespace

Panel* ScrollView::GetPanel() const {
    return GetComponent<Panel>();
}

void ScrollView::Awake() {
    if (auto* w = GetComponent<Widget>()) w->raycastTarget = true;
    // Content that was already assigned is kept. With no child to fall back on, content_ stays
    // null and the moving methods return early.
    if (!content_ && transform()->childCount() > 0) content_ = transform()->GetChild(0);
}

Vector2 ScrollView::Filter(Vector2 v) const {
    if (movement == Movement::Horizontal) v.y = 0.0f;
    if (movement == Movement::Vertical) v.x = 0.0f;
    return v;
}

Rect ScrollView::ViewRect() const {
    if (auto* w = GetComponent<Widget>()) return w->LocalRect();
    return {};
}

Rect ScrollView::BoundsOf(engine::Transform* t) const {
    if (!t) return {};
    const Affine2D toView = RootMap(transform()).Inverse();
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    t->gameObject()->VisitHierarchy(false, [&](engine::GameObject& go) {
        auto* w = go.GetComponent<Widget>();
        if (!w || !w->enabled()) return true;
        const Affine2D m = RootMap(go.transform()).Then(toView);
        // All four corners are mapped, because under rotation any of them can be the outermost
        // one.
        for (Vector2 c : w->LocalCorners()) {
            Vector2 p = m.Apply(c);
            // The first corner seeds the box. Growing it from the zeros instead would pull the
            // origin in: a widget at x 50..80 would measure 0..80.
            if (!any) {
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                any = true;
            }
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return true;
    });
    if (!any) {
        // Content without widgets is a point where the content object is.
        Vector2 p = RootMap(t).Then(toView).Apply({0.0f, 0.0f});
        // Having no size, it counts as smaller than the view, so Constrain brings this point to
        // the view's top-left corner.
        return {p.x, p.y, 0.0f, 0.0f};
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect ScrollView::ContentBounds() const {
    return BoundsOf(content_.Get());
}

Vector2 ScrollView::ConstrainOffset() const {
    if (!content_) return Vector2{0.0f};
    return Filter(Constrain(ContentBounds(), ViewRect()));
}

bool ScrollView::ContentFits() const {
    Rect b = ContentBounds(), v = ViewRect();
    switch (movement) {
        case Movement::Horizontal:
            return b.width <= v.width;
        case Movement::Vertical:
            return b.height <= v.height;
        default:
            return b.width <= v.width && b.height <= v.height;
    }
}

// Reads content_ unchecked: MoveContent, SpringBy and Tick return early without content before
// they get here.
Vector2 ScrollView::ContentPosition() const {
    engine::Vector3 p = content_->localPosition();
    return {p.x, p.y};
}

void ScrollView::SetContentPosition(Vector2 p) {
    engine::Vector3 old = content_->localPosition();
    content_->SetLocalPosition({p.x, p.y, old.z});
}

void ScrollView::MoveContent(Vector2 delta) {
    if (!content_) return;
    // From the scroll view's space to the space the content's position is given in.
    engine::Transform* parent = content_->parent();
    Affine2D parentToView = RootMap(parent).Then(RootMap(transform()).Inverse());
    // The delta is filtered while still in view space, so the movement axis is the view's even
    // under a rotated parent. If the parent has twice the view's scale, a delta of 10 becomes a
    // local move of 5.
    Vector2 d = ApplyLinear(parentToView.Inverse(), Filter(delta));
    SetContentPosition(ContentPosition() + d);
}

void ScrollView::SpringBy(Vector2 delta, bool instant) {
    if (!content_) return;
    momentum_ = Vector2{0.0f};
    if (instant) {
        springing_ = false;
        MoveContent(delta);
        return;
    }
    // Moves the content, reads where it landed and puts it back, so the target goes through the
    // same filter and conversion as a real move.
    Vector2 from = ContentPosition();
    MoveContent(delta);
    springTarget_ = ContentPosition();
    SetContentPosition(from);
    springing_ = glm::length(springTarget_ - from) > 0.0f;
}

void ScrollView::RestrictWithinBounds(bool instant) {
    Vector2 off = ConstrainOffset();
    // The zero test matters: SpringBy would stop a running fling or spring even with nothing to
    // correct.
    if (off != Vector2{0.0f}) SpringBy(off, instant);
}

void ScrollView::ResetPosition() {
    if (!content_) return;
    Rect b = ContentBounds(), v = ViewRect();
    // Both axes are given, but MoveContent filters them, so a vertical list keeps its x.
    SpringBy({v.x - b.x, v.yMax() - b.yMax()}, true);
}

void ScrollView::ScrollTo(engine::Transform* item, bool instant) {
    if (!content_ || !item) return;
    Rect b = BoundsOf(item), v = ViewRect();
    Vector2 d{0.0f};
    // An item that sticks out on both sides is aligned by its left and top edges, as those are
    // tested first. An item at y -30..10 in a view of 0..100 gives d.y = 30.
    if (b.x < v.x)
        d.x = v.x - b.x;
    else if (b.xMax() > v.xMax())
        d.x = v.xMax() - b.xMax();
    if (b.yMax() > v.yMax())
        d.y = v.yMax() - b.yMax();
    else if (b.y < v.y)
        d.y = v.y - b.y;
    d = Filter(d);
    if (d != Vector2{0.0f}) SpringBy(d, instant);
}

void ScrollView::CenterOn(engine::Transform* item, bool instant, bool clamp) {
    if (!content_ || !item) return;
    Rect b = BoundsOf(item), v = ViewRect();
    Vector2 d = Filter(Vector2{v.x + v.width * 0.5f - (b.x + b.width * 0.5f),
                               v.y + v.height * 0.5f - (b.y + b.height * 0.5f)});
    // The correction is worked out on the bounds as they would be after the move. In a view of y
    // 0..100 with tall content at its top, an item at 80..100 asks for -40; that would drop the
    // content's top to 60, so +40 is added and nothing moves.
    if (clamp && restrictWithinPanel) {
        Rect c = ContentBounds();
        c.x += d.x;
        c.y += d.y;
        d += Filter(Constrain(c, v));
    }
    SpringBy(d, instant);
}

bool ScrollView::IsMoving() const {
    return dragging_ || springing_ || glm::length(momentum_) > 0.0f;
}

void ScrollView::BeginDrag() {
    // Returning before dragging_ is set makes the Drag and EndDrag that follow do nothing, so
    // neither drag event fires.
    if (disableDragIfFits && ContentFits()) return;
    dragging_ = true;
    springing_ = false;
    momentum_ = Vector2{0.0f};
    onDragStarted.Invoke(this);
}

void ScrollView::Drag(Vector2 uiDelta) {
    if (!dragging_ || !content_) return;
    Vector2 d = Filter(ApplyLinear(RootMap(transform()).Inverse(), uiDelta));
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring) {
        // Past an end the content follows the pointer only half way, so the edge feels elastic.
        Vector2 off = ConstrainOffset();
        if (off.x != 0.0f) d.x *= 0.5f;
        if (off.y != 0.0f) d.y *= 0.5f;
    }
    MoveContent(d);
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring)
        RestrictWithinBounds(true);
    // The floor keeps the division below finite when no time has passed.
    float dt = std::max(engine::Time::unscaledDeltaTime(), 1e-4f);
    // Each call counts for half and older speeds fade: 10 units in 0.02 s is 500 per second, so
    // from rest momentum_ becomes 250, then 375 after a second such call.
    momentum_ = momentum_ * 0.5f + (d / dt) * 0.5f;
    lastDragFrame_ = engine::Time::frameCount();
    lastDragTime_ = engine::Time::unscaledTime();
}

void ScrollView::EndDrag() {
    if (!dragging_) return;
    dragging_ = false;
    // A pointer held still for a moment before letting go leaves no fling.
    if (engine::Time::unscaledTime() - lastDragTime_ > 0.1f) momentum_ = Vector2{0.0f};
    if (dragEffect == DragEffect::None) momentum_ = Vector2{0.0f};
    onDragFinished.Invoke(this);
}

void ScrollView::LateUpdate() {
    // Unscaled: the list must still move while the game's time runs slowly.
    Tick(engine::Time::unscaledDeltaTime());
}

void ScrollView::Tick(float dt) {
    if (!content_) return;
    if (dragging_) {
        // A frame without a Drag call means the pointer rests, so the stored speed fades, to about
        // 72% per step of 1/60 s.
        if (lastDragFrame_ != engine::Time::frameCount()) momentum_ *= std::exp(-20.0f * dt);
        // Makes the first step after release check the bounds and report the stop, even when there
        // is no fling.
        wasMoving_ = true;
        return;
    }
    if (springing_) {
        Vector2 p = ContentPosition();
        // The share closed follows elapsed time, so the spring feels alike at different frame
        // rates. Strength 13 over 1/60 s gives k of about 0.195.
        float k = 1.0f - std::exp(-springStrength * dt);
        p += (springTarget_ - p) * k;
        // An exponential approach has no natural end, so the last bit is jumped; without it the
        // stop would be reported late.
        if (glm::length(springTarget_ - p) < kRest) {
            p = springTarget_;
            springing_ = false;
        }
        SetContentPosition(p);
    } else {
        if (momentum_ != Vector2{0.0f}) {
            MoveContent(momentum_ * dt);
            momentum_ *= std::exp(-dampen * dt);
            if (glm::length(momentum_) < kStillSpeed) momentum_ = Vector2{0.0f};
        }
        // Only content that was moving is checked, so a MoveContent call made while the list rests
        // is not undone here.
        if (restrictWithinPanel && wasMoving_) {
            Vector2 off = ConstrainOffset();
            if (off != Vector2{0.0f}) {
                if (dragEffect == DragEffect::MomentumAndSpring) {
                    // The content starts to move with the next Tick; springing_ keeps moving true
                    // below, so no stop is reported yet.
                    SpringBy(off, false);
                } else {
                    SpringBy(off, true);
                }
            }
        }
    }
    bool moving = springing_ || momentum_ != Vector2{0.0f};
    if (wasMoving_ && !moving) onStoppedMoving.Invoke(this);
    wasMoving_ = moving;
}

}  // namespace fw::ui
