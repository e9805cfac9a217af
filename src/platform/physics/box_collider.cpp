#include "platform/physics/box_collider.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_math.h"

#include <btBulletCollisionCommon.h>

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>

namespace fw::physics {

using engine::Vector3;

namespace {

// A box's face data by its half extents and margin (their exact bits): working it out runs
// Bullet's containment search, a thousand steps a box, and a track builds thousands of boxes
// of a few dozen sizes (every bicycle rig, wreck and obstacle).
using BoxFacesKey = std::array<std::uint32_t, 4>;

void SetBoxFaces(btBoxShape& shape, const BoxFacesKey& key) {
    static std::map<BoxFacesKey, btConvexPolyhedron> known;
    // Sizes come from the tracks' own numbers; bounded all the same.
    constexpr std::size_t kMostKept = 4096;
    if (auto it = known.find(key); it != known.end()) {
        shape.setPolyhedralFeatures(it->second);
        return;
    }
    if (known.size() >= kMostKept) known.clear();
    shape.initializePolyhedralFeatures();
    known.emplace(key, *shape.getConvexPolyhedron());
}

}  // namespace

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
    const float margin = std::clamp(thinnest * 0.5f, 0.0005f, 0.04f);
    shape->setMargin(margin);
    // Face data for clipping against convex hulls (box against box has its own test).
    const BoxFacesKey key{
        std::bit_cast<std::uint32_t>(half.x), std::bit_cast<std::uint32_t>(half.y),
        std::bit_cast<std::uint32_t>(half.z), std::bit_cast<std::uint32_t>(margin)};
    SetBoxFaces(*shape, key);
    return shape;
}

float BoxCollider::Volume(Vector3 scale) const {
    Vector3 s = size_ * scale;
    return s.x * s.y * s.z;
}

}  // namespace fw::physics
