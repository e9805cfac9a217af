#pragma once
// The first ride's tip: one picture that shows how to steer, swapped between the drag gesture
// and the turn it makes as the steering tutorial's hand asks.
#include "contracts/feedback/i_tutorial.h"
#include "platform/behaviour.h"
#include "platform/object.h"

#include <string>

namespace fw {

namespace ui {
class Sprite;
}  // namespace ui

class Tutorial : public engine::Behaviour, public ITutorial {
public:
    engine::Ref<ui::Sprite> tipImage;
    std::string dragSprite;  // sprite names of the UI atlas
    std::string rotateImage;

    // The layout component "Tutorial" ("tipImage": the name of a sprite of the view,
    // "dragSprite", "rotateImage": sprite names).
    static void RegisterViewComponent();

    void DragEvent() override;
    void RotateEvent() override;
};

}  // namespace fw
