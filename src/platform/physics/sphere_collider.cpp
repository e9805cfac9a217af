/*
 * Turns a centre and radius into a Bullet sphere and its volume for a given object scale. The
 * setters refuse bad values and mark the shape dirty, so a change takes effect when the shape is
 * next built.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/game_object.h"
#include "platform/log.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace fw::physics {

using engine::Vector3;

void SphereCollider::SetCenter(Vector3 center) {
    if (!engine::Vec3::IsFinite(center)) {
        engine::Log::Error("SphereCollider on '{}': refused a non-finite centre",
                           gameObject()->name());
        return;
    }
    center_ = center;
    MarkShapeDirty();
}

void SphereCollider::SetRadius(float radius) {
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        engine::Log::Error("SphereCollider on '{}': refused radius {}", gameObject()->name(),
                           radius);
        return;
    }
    radius_ = radius;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(Vector3 scale) const {
    // A Bullet sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 3,
    // 2) gives 1.5.
    float r = radius_ * std::max({scale.x, scale.y, scale.z});
    return std::make_unique<btSphereShape>(r);
}

float SphereCollider::Volume(Vector3 scale) const {
    // Must match the radius in BuildShape.
    float r = radius_ * std::max({scale.x, scale.y, scale.z});
    return 4.0f / 3.0f * engine::Mathf::PI * r * r * r;
}

}  // namespace fw::physics
