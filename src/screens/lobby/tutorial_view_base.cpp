/*
 * Finds the tutorial's optional widgets and switches the view between shown and hidden through
 * alpha, the overlay and the close handler, with isHasHandlers keeping that handler attached at
 * most once.
 */
#include "screens/lobby/tutorial_view_base.h"

#include "platform/ui/view_layout.h"

namespace fw {

void TutorialViewBase::Awake() {
    UIElement::Awake();
    if (const auto* layout = GetComponent<ui::ViewLayout>()) {
        // Both names are optional, so each is checked with Contains before it is looked up, and
        // later uses test for null.
        if (layout->Contains("btnClose")) btnClose = layout->Find<UIButtonTrigger>("btnClose");
        if (layout->Contains("Overlay")) overlay = layout->FindObject("Overlay");
    }
}

void TutorialViewBase::OnDestroy() {
    if (isHasHandlers && btnClose) btnClose->EventDown.Remove(this, &TutorialViewBase::Close_Down);
    isHasHandlers = false;
}

void TutorialViewBase::ShowTutorial() {
    isShowing = true;
    if (overlay) overlay->SetActive(true);
    SetAlpha(1.0f);
    if (!isHasHandlers && btnClose) {
        btnClose->EventDown.Add(this, &TutorialViewBase::Close_Down);
        isHasHandlers = true;
    }
}

void TutorialViewBase::HideTutorial() {
    isShowing = false;
    SetAlpha(0.0f);
    if (isHasHandlers && btnClose) btnClose->EventDown.Remove(this, &TutorialViewBase::Close_Down);
    isHasHandlers = false;
    if (overlay) overlay->SetActive(false);
}

}  // namespace fw
