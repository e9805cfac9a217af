#pragma once
// What the win and the fail screen share: the view fades in (ease-out sine) while its two panels
// slide in, and the completion callback runs once when both slides have ended; hiding slides the
// panels out and fades the view (ease-out cubic, half a second), then deactivates it and runs the
// callback. The native advert frame shows with the screen. A change of the screen's size puts the
// panels at their shown places at once.
#include "platform/event.h"
#include "platform/object.h"
#include "platform/tween/tween.h"
#include "screens/framework/ui_element.h"
#include "screens/results/result_panels.h"

#include <functional>

namespace fw {

namespace ui {
class ViewLayout;
}  // namespace ui

class ResultView : public UIElement {
public:
    static constexpr float kFadeDuration = 0.5f;  // s

    ResultPanels panels;

    void OnComplete(std::function<void()> callback) { completeCallback = std::move(callback); }
    void OnDestroy() override;

protected:
    // Finds "TopPanel" and "BottomPanel" and follows the screen's size.
    void BindPanels(ui::ViewLayout& layout);
    void ShowPanels();
    void HidePanels();

private:
    float ScreenHeight();
    void Fade(float to, tween::Ease ease, std::function<void()> done);
    void RunComplete();

    std::function<void()> completeCallback;
    engine::ScopedConnection resized;
    tween::Tween fade;
};

}  // namespace fw
