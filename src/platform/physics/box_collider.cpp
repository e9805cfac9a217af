#include "platform/physics/box_collider.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_math.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace fw::physics {

using engine::Vector3;

void BoxCollider::SetCenter(Vector3 center) {
    if (!engine::Vec3::IsFinite(center)) {
        engine::Log::Error("BoxCollider on '{}': refused a non-finite centre",
                           gameObject()->name());
        return;
    }
    center_ = center;
    MarkShapeDirty();
}

void BoxCollider::SetSize(Vector3 size) {
    if (!engine::Vec3::IsFinite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        engine::Log::Error("BoxCollider on '{}': refused size ({}, {}, {})", gameObject()->name(),
                           size.x, size.y, size.z);
        return;
    }
    size_ = size;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(Vector3 scale) const {
    Vector3 half = size_ * scale * 0.5f;
    auto shape = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps its margin inside the box; a thin box needs a thinner margin.
    float thinnest = std::min({half.x, half.y, half.z});
    shape->setMargin(std::clamp(thinnest * 0.5f, 0.0005f, 0.04f));
    // Face data for clipping against convex hulls (box against box has its own test).
    shape->initializePolyhedralFeatures();
    return shape;
}

float BoxCollider::Volume(Vector3 scale) const {
    Vector3 s = size_ * scale;
    return s.x * s.y * s.z;
}

}  // namespace fw::physics
