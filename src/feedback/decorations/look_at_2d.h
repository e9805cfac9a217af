#pragma once
// A marker on the screen canvas that follows an object of the track and points at another: each
// physics step it turns about the screen's normal by the world heading from `posTarget` to
// `x_lookAtTarget` (atan2 of the horizontal parts, degrees), and moves halfway towards the
// point of the canvas where the main camera shows `posTarget`. The halfway step is per physics
// step, so the marker eases in at the fixed step's pace.
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace fw {

namespace ui {
class UIRoot;
}  // namespace ui

class LookAt2D : public engine::Behaviour {
public:
    static constexpr float kFollowFactor = 0.5f;

    engine::Ref<engine::Transform> x_lookAtTarget;
    engine::Ref<engine::Transform> posTarget;
    // The canvas that turns screen pixels into the marker's units.
    engine::Ref<ui::UIRoot> uiCamera;

    // The angle (degrees, counter-clockwise from +x) the marker shows for a heading from
    // `from` to `to`, seen from above.
    static float HeadingAngle(engine::Vector3 from, engine::Vector3 to);

    // Follows `target` and shows the marker.
    void SetTarget(engine::Transform* target);
    void Show();
    void Hide();

    void FixedUpdate() override;
};

}  // namespace fw
