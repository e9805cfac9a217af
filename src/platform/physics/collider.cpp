/*
 * Holds what the collider kinds share: joining and leaving the physics world, settings, and
 * queries about owner, shape and bounds. Changes to the trigger flag or the shape are recorded
 * here and the world is woken to carry them out, whereas a material goes straight to the
 * collider's own Bullet object. Queries that depend on the shape let the world catch up first.
 */
#include "platform/physics/collider.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/body_builder.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <btBulletCollisionCommon.h>

namespace fw::physics {

using engine::Log;
using engine::Vector3;

// The faces count as inside, so a box of zero size still contains its centre.
bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

Collider::~Collider() {
    // Normally gone from the world in OnDisable; a collider freed without it leaves quietly.
    if (world_) world_->Unregister(this, false);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Register(this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Collider::SetIsTrigger(bool value) {
    isTrigger_ = value;
    if (world_) world_->Wake(this);
}

void Collider::SetMaterial(const PhysicMaterial& material) {
    if (!material.IsValid()) {
        Log::Error("Collider on '{}': refused a material with friction {}/{} and bounciness {}",
                   gameObject()->name(), material.dynamicFriction, material.staticFriction,
                   material.bounciness);
        return;
    }
    material_ = material;
    // Only a collider with a Bullet object of its own is updated here; for others the material is
    // just stored.
    if (object_) {
        object_->setFriction(material.dynamicFriction);
        object_->setRestitution(material.bounciness);
    }
}

// While a resolve is pending, owner_ may be out of date, so the owner is looked up afresh without
// storing the result.
Rigidbody* Collider::attachedRigidbody() const {
    if (!world_) return nullptr;
    return needsResolve_ ? world_->builder_->FindOwner(this) : owner_;
}

bool Collider::hasShape() const {
    if (world_ && shapeDirty_) world_->SyncTransforms();
    return shape_ != nullptr;
}

Bounds Collider::bounds() const {
    // Must come before shape_ is read below, since pending changes may alter it. Outside the
    // world, the shape last built, if there is one, is used as it is.
    if (world_) world_->SyncTransforms();
    Bounds b;
    b.center = transform()->position();
    if (!shape_) return b;
    btVector3 lo, hi;
    shape_->getAabb(ShapeWorldPose(), lo, hi);
    b.center = ToGlm((lo + hi) * 0.5f);
    b.extents = ToGlm((hi - lo) * 0.5f);
    return b;
}

// The pose carries no scale, because BuildShape has already worked it into the shape's dimensions.
btTransform Collider::ShapeWorldPose() const {
    const engine::Transform* t = transform();
    return ToBt(t->TransformPoint(ShapeCentre()), t->rotation());
}

std::unique_ptr<btCollisionShape> Collider::BuildConvexShape(Vector3 scale) const {
    return BuildShape(scale);
}

// Before the collider is registered only the flag is kept, and there is no world to wake.
void Collider::MarkShapeDirty() {
    shapeDirty_ = true;
    if (world_) world_->Wake(this);
}

}  // namespace fw::physics
