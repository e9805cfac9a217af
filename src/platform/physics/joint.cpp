/*
 * Carries a joint's settings and lifetime over to the physics world. Enabling registers the joint;
 * disabling or destroying it takes it out. Setters store their value and call MarkDirty, which
 * drops the current constraint and flags the joint for rebuilding, while a refused value is logged
 * and changes nothing.
 */
#include "platform/physics/joint.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/joint_builder.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace fw::physics {

using engine::Log;
using engine::Vector3;

Joint::~Joint() {
    // A joint that was never enabled has no world to leave.
    if (world_) world_->Unregister(this);
}

void Joint::OnEnable() {
    PhysicsWorld::Get().Register(this);
}

void Joint::OnDisable() {
    if (world_) world_->Unregister(this);
}

void Joint::MarkDirty() {
    // Cleared even outside a world, so that changed settings are not paired with frames captured
    // earlier.
    configured_ = false;
    if (!world_) return;
    world_->jointBuilder_->DestroyConstraint(this);
    dirty_ = true;
    world_->jointsDirty_ = true;
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_.Reset(body);
    // Passing null clears the flag and so asks for the world as partner, whereas a body destroyed
    // later leaves it set.
    hadConnectedBody_ = body != nullptr;
    MarkDirty();
}

void Joint::SetAnchor(Vector3 anchor) {
    if (!engine::Vec3::IsFinite(anchor)) {
        Log::Error("Joint on '{}': refused a non-finite anchor", gameObject()->name());
        return;
    }
    anchor_ = anchor;
    MarkDirty();
}

void Joint::SetAxis(Vector3 axis) {
    // The limit is on the squared length, so axes shorter than about 0.000001 are refused as
    // having no usable direction. Others are stored without being normalised.
    if (!engine::Vec3::IsFinite(axis) || engine::Vec3::SqrMagnitude(axis) < 1e-12f) {
        Log::Error("Joint on '{}': refused axis ({}, {}, {})", gameObject()->name(), axis.x, axis.y,
                   axis.z);
        return;
    }
    axis_ = axis;
    MarkDirty();
}

void Joint::SetAutoConfigureConnectedAnchor(bool value) {
    autoConfigure_ = value;
    MarkDirty();
}

void Joint::SetConnectedAnchor(Vector3 anchor) {
    if (!engine::Vec3::IsFinite(anchor)) {
        Log::Error("Joint on '{}': refused a non-finite connected anchor", gameObject()->name());
        return;
    }
    connectedAnchor_ = anchor;
    MarkDirty();
}

void Joint::SetEnableCollision(bool value) {
    enableCollision_ = value;
    MarkDirty();
}

std::unique_ptr<btTypedConstraint> FixedJoint::CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) {
    // Both frames go in unchanged, as there is no turning axis to line up.
    return std::make_unique<btFixedConstraint>(a, b, frameA, frameB);
}

}  // namespace fw::physics
