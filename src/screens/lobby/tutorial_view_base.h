#pragma once
// What the lobby's two tutorial overlays share: a root that stays active (so it keeps hearing
// the lobby's events) and shows only at alpha 1, a blocking overlay over the rest of the screen
// while it shows, and an optional close button that hides it on press.
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/object.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/framework/ui_element.h"

namespace fw {

class TutorialViewBase : public UIElement {
public:
    engine::Ref<UIButtonTrigger> btnClose;
    // Catches every touch outside what the tutorial points at while it shows.
    engine::Ref<engine::GameObject> overlay;

    void Awake() override;
    void OnDestroy() override;

    bool IsShowing() const { return isShowing; }

protected:
    void ShowTutorial();
    void HideTutorial();
    // The close button was pressed; by default it hides the tutorial.
    virtual void CloseButton_Down() { HideTutorial(); }

    bool isHasHandlers = false;

private:
    void Close_Down(void*) { CloseButton_Down(); }
    bool isShowing = false;
};

}  // namespace fw
