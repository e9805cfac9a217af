#pragma once
// What a phone's notch and home indicator cover, drawn on the desktop: when insets are simulated
// (--safe-area) in a window, black bands over the unsafe edges show that the screens keep clear
// of them, as they would on the phone. Touches pass through the bands.
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace fw {

namespace ui {
class Sprite;
class UIRoot;
}  // namespace ui

class SafeAreaPreview : public engine::Behaviour {
public:
    // Drawn over every screen, the pause panel and the adverts included.
    static constexpr int kDepth = 100000;

    void LateUpdate() override;

private:
    void Attach();
    ui::Sprite* Band(const char* name);

    engine::Ref<ui::UIRoot> root;
    engine::Ref<engine::Transform> bands;
    engine::Ref<ui::Sprite> top, bottom, left, right;
    engine::Rect shown{-1, -1, -1, -1};
};

}  // namespace fw
