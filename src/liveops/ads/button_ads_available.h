#pragma once
// Keeps a rewarded button hidden and untouchable until the ads manager can offer its advert:
// every 2 s it asks whether the place's video is ready, and once it is, the button shows and
// stays on for good (polling stops), even should the video become unavailable later. An optional
// second object (the button's frame or row) follows the button.
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/transform.h"

#include <string>

namespace fw {

class IKXAdsManager;

namespace ui {
class Button;
class Widget;
}  // namespace ui

class ButtonAdsAvailable : public engine::Behaviour {
public:
    // --- set in the scene (or the view's layout)
    bool enableCheck = true;
    std::string place;
    engine::Ref<engine::Transform> connectInteractableRoot;
    // Seconds between two checks; the first check is on the first frame.
    float curTime = 2.0f;
    float targetTime = 2.0f;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);

    // The view component "ButtonAdsAvailable" (fields place, enableCheck,
    // connectInteractableRoot).
    static void RegisterViewComponent();

    void Awake() override;
    void Update() override;

private:
    IKXAdsManager* AdsManager() const;

    engine::Ref<ui::Button> btn;
    engine::Ref<ui::Widget> canvasGroup;
    engine::Ref<ui::Widget> connectInteractableRootCanvasGroup;
    bool interactable = true;
};

}  // namespace fw
