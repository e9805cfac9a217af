#pragma once
// The store's promotion item over the game: shown (visible and touchable) or hidden together
// with the widget group it sits in.
#include "platform/behaviour.h"
#include "platform/object.h"

namespace fw {

namespace ui {
class Widget;
}  // namespace ui

class KXPushItem : public engine::Behaviour {
public:
    engine::Ref<ui::Widget> canvasGroup;

    void Show();
    void Hide();

    void Awake() override;
};

}  // namespace fw
