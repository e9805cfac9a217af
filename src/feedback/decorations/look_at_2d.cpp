/*
 * Each physics step first turns the marker, then moves it. The position goes from world to screen
 * pixels, to canvas units, back to world, and into the marker's parent space. Turning needs just
 * the two targets, so it goes on even when the canvas or camera is missing.
 */
#include "feedback/decorations/look_at_2d.h"

#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"

#include <cmath>

namespace fw {

float LookAt2D::HeadingAngle(engine::Vector3 from, engine::Vector3 to) {
    // Height is ignored: a target 5 m along +x gives 0 degrees, one 5 m along +z gives 90.
    const engine::Vector3 d = to - from;
    return glm::degrees(std::atan2(d.z, d.x));
}

void LookAt2D::SetTarget(engine::Transform* target) {
    posTarget = target;
    Show();
}

void LookAt2D::Show() {
    gameObject()->SetActive(true);
}

void LookAt2D::Hide() {
    gameObject()->SetActive(false);
}

void LookAt2D::FixedUpdate() {
    engine::Transform* t = transform();
    if (x_lookAtTarget && posTarget)
        t->SetLocalEulerAngles(
            {0, 0, HeadingAngle(posTarget->position(), x_lookAtTarget->position())});
    if (!posTarget || !uiCamera) return;
    const render::Camera* camera = render::Camera::main();
    if (!camera) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(posTarget->position());
    // Behind the camera the projection mirrors the point; the marker stays where it is.
    if (screen.z <= 0.0f) return;
    const engine::Vector2 onCanvas = uiCamera->ScreenToUI({screen.x, screen.y});
    engine::Vector3 goal = uiCamera->transform()->TransformPoint({onCanvas.x, onCanvas.y, 0});
    // The result is written as a local position, so the goal has to be in the parent's space too.
    if (engine::Transform* parent = t->parent()) goal = parent->InverseTransformPoint(goal);
    const engine::Vector3 now = t->localPosition();
    // A gap of 8 units shrinks to 4, 2, then 1 over three steps; z is kept.
    t->SetLocalPosition({now.x + (goal.x - now.x) * kFollowFactor,
                         now.y + (goal.y - now.y) * kFollowFactor, now.z});
}

}  // namespace fw
