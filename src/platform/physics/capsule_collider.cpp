/*
 * Describes a capsule by centre, radius, whole height and axis, and turns these into a Bullet
 * shape and a volume. The setters refuse bad values with a log line, keeping the old value, and
 * otherwise mark the shape dirty. Shape and volume both go through the same scaling step, so they
 * agree on the dimensions.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/game_object.h"
#include "platform/log.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace fw::physics {

using engine::Vector3;

void CapsuleCollider::SetCenter(Vector3 center) {
    if (!engine::Vec3::IsFinite(center)) {
        engine::Log::Error("CapsuleCollider on '{}': refused a non-finite centre",
                           gameObject()->name());
        return;
    }
    center_ = center;
    MarkShapeDirty();
}

void CapsuleCollider::SetRadius(float radius) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // infinity passes it and is caught by the second test.
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        engine::Log::Error("CapsuleCollider on '{}': refused radius {}", gameObject()->name(),
                           radius);
        return;
    }
    radius_ = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    if (!(height >= 0.0f) || !std::isfinite(height)) {
        engine::Log::Error("CapsuleCollider on '{}': refused height {}", gameObject()->name(),
                           height);
        return;
    }
    height_ = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    // The axis is later used as an index into the scale vector, so values outside 0 to 2 must not
    // get in.
    if (axis < 0 || axis > 2) {
        engine::Log::Error("CapsuleCollider on '{}': refused direction {} (0 = x, 1 = y, 2 = z)",
                           gameObject()->name(), axis);
        return;
    }
    direction_ = axis;
    MarkShapeDirty();
}

// The radius follows the larger of the two scales across the axis. With radius 0.5, height 2, axis
// y and scale (1, 2, 3), the radius becomes 1.5 and the cylinder 4 - 3 = 1. At scale (3, 1, 1) the
// caps alone need 3 of a height of 2, so the cylinder is clamped to 0 and a sphere remains.
void CapsuleCollider::Scaled(Vector3 scale, float& radius, float& cylinder) const {
    float along = scale[direction_];
    float across = std::max(scale[(direction_ + 1) % 3], scale[(direction_ + 2) % 3]);
    radius = radius_ * across;
    cylinder = std::max(0.0f, height_ * along - 2.0f * radius);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(Vector3 scale) const {
    float r, cylinder;
    Scaled(scale, r, cylinder);
    // Bullet has a capsule class for each axis, the plain one lying along y; all take the
    // cylinder's length without the caps.
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

// Cylinder plus the two caps as one sphere, with pi r² factored out: radius 0.5 and cylinder 1
// give about 1.309.
float CapsuleCollider::Volume(Vector3 scale) const {
    float r, cylinder;
    Scaled(scale, r, cylinder);
    return engine::Mathf::PI * r * r * (cylinder + 4.0f / 3.0f * r);
}

}  // namespace fw::physics
