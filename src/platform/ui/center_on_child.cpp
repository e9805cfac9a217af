/*
 * Asks the nearest enclosing scroll view to centre a child of its content, either a given one or
 * the one closest to the middle of the view. Start hooks the end of a drag to Recenter, which
 * picks the child and hands it to CenterOn. The scroll view is looked up anew on each call instead
 * of being stored.
 */
#include "platform/ui/center_on_child.h"

#include <limits>

#include "platform/game_object.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/widget.h"

namespace fw::ui {

ScrollView* CenterOnChild::FindScrollView() const {
    // The search includes this object itself, then climbs through its parents.
    for (engine::Transform* t = transform(); t; t = t->parent())
        if (auto* s = t->gameObject()->GetComponent<ScrollView>()) return s;
    return nullptr;
}

void CenterOnChild::Start() {
    ScrollView* s = FindScrollView();
    if (!s) return;
    dragConnection_ = s->onDragFinished.Add([this](void*) {
        if (recenterOnDragEnd && isActiveAndEnabled()) Recenter();
    });
}

void CenterOnChild::OnDestroy() {
    // The handler captures this, so it must not outlive the component.
    dragConnection_.Disconnect();
}

void CenterOnChild::CenterOn(engine::Transform* child, bool instant) {
    ScrollView* s = FindScrollView();
    if (!s || !child) return;
    centered_ = child;
    s->CenterOn(child, instant, clamp);
    // Raised right after the request is handed over, whether or not it was instant.
    onCenter.Invoke(this);
}

void CenterOnChild::Recenter(bool instant) {
    ScrollView* s = FindScrollView();
    engine::Transform* content = s ? s->Content() : nullptr;
    if (!content) return;
    // Distances are measured in UI space, where the view's centre is the scroll view's origin
    // moved to its rectangle's centre.
    engine::Rect v = s->ViewRect();
    Affine2D viewToRoot = Affine2D::FromMatrix(RootSpaceMatrix(s->transform()));
    // The rectangle's centre need not be the origin: x = -50 with width 200 gives a local centre
    // of 50.
    engine::Vector2 centre = viewToRoot.Apply({v.x + v.width * 0.5f, v.y + v.height * 0.5f});
    engine::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::Transform* c : content->children()) {
        // Inactive children are passed over, so centring never lands on a hidden item.
        if (!c->gameObject()->activeSelf()) continue;
        engine::Vector2 p = Affine2D::FromMatrix(RootSpaceMatrix(c)).Apply({0.0f, 0.0f});
        float d = glm::length(p - centre);
        // The strict comparison lets the earlier child win a tie.
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    if (best) CenterOn(best, instant);
}

}  // namespace fw::ui
