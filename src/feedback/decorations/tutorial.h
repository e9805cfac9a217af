#pragma once
// The first ride's tip: one picture that shows how to steer, swapped between the drag gesture
// and the tilt gesture as the tutorial asks.
#include "platform/behaviour.h"
#include "platform/object.h"

#include <string>

namespace fw {

namespace ui {
class Sprite;
}  // namespace ui

class Tutorial : public engine::Behaviour {
public:
    engine::Ref<ui::Sprite> tipImage;
    std::string dragSprite;  // sprite names of the UI atlas
    std::string rotateImage;

    void DragEvent();
    void RotateEvent();
};

}  // namespace fw
