/*
 * Turns the pointer's state in each update into hover, press, click and drag calls. Update
 * refreshes the hover first, then handles presses and releases, and finally moves the scroll view
 * found at the press. The widgets involved are remembered between updates through handles that are
 * looked up again before use, as a widget may be gone by then.
 */
#include "platform/ui/pointer_router.h"

#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_input.h"
#include "platform/ui/ui_module.h"
#include "platform/ui/widget.h"

namespace fw::ui {

using engine::Vector2;

namespace {

// Selects the handler method that Send calls; kClick ignores the flag.
enum Signal { kHover, kPress, kClick };

// For a convex quad in either winding: the point is outside when it lies left of one edge and
// right of another. In a square from 0 to 10, (5, 5) gives only positive values, while (15, 5)
// gives 50 and -50. Points on an edge count as inside.
bool InsideQuad(const std::array<Vector2, 4>& q, Vector2 p) {
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        Vector2 a = q[static_cast<std::size_t>(i)], b = q[static_cast<std::size_t>((i + 1) % 4)];
        float e = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        pos |= e > 0.0f;
        neg |= e < 0.0f;
    }
    return !(pos && neg);
}

// Tells every live pointer handler on the target's object; they are gathered first because a
// handler may add or remove components.
void Send(Widget* target, Signal what, bool flag) {
    if (!target) return;
    std::vector<IPointerHandler*> handlers;
    for (auto& c : target->gameObject()->components()) {
        auto* h = dynamic_cast<IPointerHandler*>(c.get());
        if (!h || c->IsDestroyRequested()) continue;
        // Components that are not Behaviours have no enabled state to check and are told
        // regardless.
        if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()); b && !b->isActiveAndEnabled())
            continue;
        handlers.push_back(h);
    }
    for (IPointerHandler* h : handlers) {
        switch (what) {
            case kHover:
                h->OnHover(flag);
                break;
            case kPress:
                h->OnPress(flag);
                break;
            default:
                h->OnClick();
                break;
        }
    }
}

}  // namespace

// Walks the list from its end, so later entries win over earlier ones. Widgets that have gone or
// been disabled since the list was made are passed over.
Widget* PointerRouter::Raycast(const std::vector<UIHitTarget>& hits, Vector2 p) {
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        Widget* w = it->widget.Get();
        if (!w || !w->isActiveAndEnabled()) continue;
        const UIClipRect& c = it->clip;
        // The right and bottom limits are exclusive, so two adjoining clip areas never both claim
        // a point.
        if (p.x < static_cast<float>(c.x) || p.y < static_cast<float>(c.y) ||
            p.x >= static_cast<float>(c.x + c.width) || p.y >= static_cast<float>(c.y + c.height))
            continue;
        if (InsideQuad(it->corners, p)) return w;
    }
    return nullptr;
}

void PointerRouter::UpdateHover(Vector2 p) {
    Widget* over = ui_.Raycast(p);
    Widget* old = hovered_.Get();
    if (over == old) return;
    // Stored before the handlers run. The old widget hears that the pointer left before the new
    // one hears that it entered.
    hovered_ = over;
    if (old) Send(old, kHover, false);
    if (over) Send(over, kHover, true);
}

void PointerRouter::Press(Vector2 p) {
    Widget* target = ui_.Raycast(p);
    pressed_ = target;
    pressPosition_ = p;
    dragging_ = false;
    dragTarget_ = nullptr;
    if (target) {
        // The nearest enabled scroll view takes the drag, starting with the target's own object
        // and going up through its parents.
        for (engine::Transform* t = target->transform(); t; t = t->parent()) {
            auto* s = t->gameObject()->GetComponent<ScrollView>();
            if (s && s->isActiveAndEnabled()) {
                dragTarget_ = s;
                break;
            }
        }
    }
    // A press anywhere but on the focused input takes the keyboard focus away.
    if (TextInput* f = ui_.Focused(); f && (!target || target->gameObject() != f->gameObject()))
        ui_.SetFocus(nullptr);
    // Sent after the focus check, so a handler that moves the focus to an input on another object
    // does not lose it again.
    if (target) Send(target, kPress, true);
}

void PointerRouter::Release(Vector2 p) {
    Widget* target = pressed_.Get();
    ScrollView* scroll = dragTarget_.Get();
    const bool wasDragging = dragging_;
    // The state is copied and cleared before any handler is called, so handlers run with the press
    // already over.
    pressed_ = nullptr;
    dragTarget_ = nullptr;
    dragging_ = false;
    if (wasDragging && scroll) scroll->EndDrag();
    if (!target) return;
    Send(target, kPress, false);
    // A drag rules out the click, even if its scroll view has gone since.
    if (!wasDragging && ui_.Raycast(p) == target) Send(target, kClick, true);
}

void PointerRouter::Update(const engine::InputState& in) {
    const Vector2 p = in.pointerPosition();
    const bool down = in.pointerPressed(), up = in.pointerReleased();
    // Hovering starts with the first movement or button change. From then on it is checked on each
    // update, so a widget that slides under a resting pointer is noticed too.
    if (p != lastPointer_ || down || up) pointerKnown_ = true;
    if (pointerKnown_) UpdateHover(p);
    if (down && up) {
        // Both in one frame: the order follows from whether the pointer is held at the end.
        if (in.pointerHeld()) {
            Release(p);
            Press(p);
        } else {
            // Not held at the end means a quick tap, so the press comes first; otherwise an
            // earlier press ended and a new one began.
            Press(p);
            Release(p);
        }
    } else if (down) {
        Press(p);
    } else if (up) {
        Release(p);
    }
    if (in.pointerHeld() && pressed_ && !down) {
        // Without a scroll view dragging_ stays false, so a release on the same widget is a click
        // however far the pointer wandered.
        if (ScrollView* s = dragTarget_.Get()) {
            if (!dragging_) {
                // Measured in UI units: with a threshold of 10 and two pixels to a unit, dragging
                // starts beyond 20 pixels.
                if (glm::length(ui_.PixelsToUnits(p - pressPosition_)) > ui_.dragThreshold) {
                    // The content catches up with the whole way the pointer went since the press.
                    dragging_ = true;
                    s->BeginDrag();
                    s->Drag(ui_.PixelsToUnits(p - pressPosition_));
                }
            } else if (p != lastPointer_) {
                s->Drag(ui_.PixelsToUnits(p - lastPointer_));
            }
        }
    }
    // Updated last, because both the hover check and the drag step compare with the previous
    // position.
    lastPointer_ = p;
}

}  // namespace fw::ui
