#pragma once
// A clipped window onto content larger than itself: the pointer drags the content, a fling goes
// on with momentum, content pulled past its ends springs back, and code can scroll an item into
// view or centre it. Put it on an object with a clipping Panel; the content is a child object
// (by default the first one) whose widgets make up what scrolls.
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace fw::ui {

class Panel;

class ScrollView : public engine::Behaviour {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    enum class DragEffect {
        None,               // the content stops when the pointer lets go
        Momentum,           // it glides on and slows down; kept inside its bounds
        MomentumAndSpring,  // it may be pulled past its ends and springs back
    };

    Movement movement = Movement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    bool restrictWithinPanel = true;
    // Content that fits inside the view is not dragged at all.
    bool disableDragIfFits = false;
    // Per second: how fast a fling slows down, and how fast a spring closes its distance.
    float dampen = 5.0f;
    float springStrength = 13.0f;

    engine::Event<> onDragStarted;
    engine::Event<> onDragFinished;
    engine::Event<> onStoppedMoving;

    engine::Transform* Content() const { return content_.Get(); }
    void SetContent(engine::Transform* value) { content_ = value; }
    Panel* GetPanel() const;

    // The visible window and the content's widgets, in the scroll view's own space.
    engine::Rect ViewRect() const;
    engine::Rect ContentBounds() const;
    // The move that brings the content within its bounds ((0, 0) when it is within).
    engine::Vector2 ConstrainOffset() const;
    bool ContentFits() const;

    // Moves the content by a distance in the scroll view's space (UI units).
    void MoveContent(engine::Vector2 delta);
    // Puts the content inside its bounds, at once or with the spring.
    void RestrictWithinBounds(bool instant);
    // Back to the start: the content's top-left corner at the window's top-left corner.
    void ResetPosition();
    // Scrolls as little as needed for the item's widgets to be wholly visible.
    void ScrollTo(engine::Transform* item, bool instant = false);
    // Scrolls so the item's centre is at the window's centre; with clamp, not past the ends.
    void CenterOn(engine::Transform* item, bool instant = false, bool clamp = true);
    bool IsDragging() const { return dragging_; }
    bool IsMoving() const;
    // UI units per second the content glides at.
    engine::Vector2 Velocity() const { return momentum_; }

    // Driven by the toolkit's pointer handling: delta in UI units.
    void BeginDrag();
    void Drag(engine::Vector2 uiDelta);
    void EndDrag();

    void Awake() override;
    void LateUpdate() override;
    // One step of momentum and spring over dt seconds (LateUpdate runs it with unscaled time).
    void Tick(float dt);

private:
    engine::Vector2 Filter(engine::Vector2 v) const;
    engine::Rect BoundsOf(engine::Transform* t) const;
    void SpringBy(engine::Vector2 delta, bool instant);
    engine::Vector2 ContentPosition() const;
    void SetContentPosition(engine::Vector2 p);

    engine::Ref<engine::Transform> content_;
    bool dragging_ = false;
    engine::Vector2 momentum_{0.0f};
    bool springing_ = false;
    engine::Vector2 springTarget_{0.0f};  // content position in its parent's space
    bool wasMoving_ = false;
    int lastDragFrame_ = -1;
    float lastDragTime_ = 0.0f;
};

}  // namespace fw::ui
