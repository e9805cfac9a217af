/*
 * Computes the pose from the total time and the start rotation instead of adding to the last
 * frame's pose, so rounding does not build up.
 */
#include "ride/bicycle/bicycle_rotator.h"

#include "platform/time.h"
#include "platform/transform.h"

#include <cmath>

namespace fw {

namespace Quat = engine::Quat;

void BicycleRotator::Start() {
    _rotationAtStart = transform()->rotation();
}

void BicycleRotator::Update() {
    _timer += engine::Time::deltaTime();
    const engine::Quaternion y =
        Quat::AngleAxis(_timer * _rotationSpeed, engine::Vec3::up) * _rotationAtStart;
    // The rocking is about the turned object's own right axis; one full swing takes about 6.28 s,
    // the period of the sine.
    transform()->SetRotation(
        Quat::AngleAxis(std::sin(_timer) * _pitchAngle, y * engine::Vec3::right) * y);
}

}  // namespace fw
