/*
 * Joins two bodies, or one body and the world, with a Bullet constraint, and takes that constraint
 * apart again. A build finds the body on the joint's own object, captures the joint frames the
 * first time, moves them into each body's principal frame and enters the joint in the bodies'
 * lists. Teardown undoes the world entry and the lists but keeps the captured frames, so the next
 * build reuses them whatever poses the bodies have by then.
 */
#include "platform/physics/joint_builder.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/pose_sync.h"
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace fw::physics {

using engine::Log;
using engine::Transform;
using engine::Vector3;

btMatrix3x3 JointBuilder::FrameBasis(Vector3 axis, Vector3 secondary) {
    Vector3 x = engine::Vec3::Normalized(axis);
    Vector3 z = engine::Vec3::Normalized(secondary - x * glm::dot(secondary, x));
    // No usable direction is left when secondary is parallel to the axis. With both at (0, 1, 0),
    // x.y is 1, so the helper is (1, 0, 0): z becomes (1, 0, 0) and y becomes (0, 0, 1).
    if (engine::Vec3::SqrMagnitude(z) < 0.5f) {
        Vector3 any = std::fabs(x.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
        z = engine::Vec3::Normalized(any - x * glm::dot(any, x));
    }
    Vector3 y = glm::cross(z, x);
    // btMatrix3x3 takes its values row by row, so x, y and z end up as the columns.
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

void JointBuilder::DestroyConstraint(Joint* j) {
    if (!j->constraint_) return;
    // Bullet holds a bare pointer, so the constraint must leave the world before reset() frees it.
    world_.bulletWorld().removeConstraint(j->constraint_.get());
    if (j->bodyA_) std::erase(j->bodyA_->joints_, j);
    if (j->bodyB_) std::erase(j->bodyB_->joints_, j);
    j->constraint_.reset();
    j->bodyA_ = j->bodyB_ = nullptr;
}

void JointBuilder::CaptureFrames(Joint* j, const Rigidbody* a, const Rigidbody* b) {
    const Transform* ta = a->transform();
    btTransform poseA = PoseSync::TransformPose(ta);
    btMatrix3x3 basis = FrameBasis(j->axis_, j->SecondaryAxis());
    // The anchor is scaled here because the frame is combined with a pose, which then has to carry
    // it into world space.
    j->localFrameA_ = btTransform(basis, ToBt(ta->lossyScale() * j->anchor_));
    btTransform world = poseA * j->localFrameA_;
    if (b) {
        btTransform poseB = PoseSync::TransformPose(b->transform());
        j->localFrameB_ = poseB.inverse() * world;
        Vector3 sb = b->transform()->lossyScale();
        if (j->autoConfigure_) {
            // Undoes the scale so the anchor is in b's local units: an origin of 3 under scale 2
            // gives 1.5. An axis of scale zero keeps its value undivided.
            auto safe = [](float v, float s) { return s != 0.0f ? v / s : v; };
            Vector3 o = ToGlm(j->localFrameB_.getOrigin());
            j->connectedAnchor_ = {safe(o.x, sb.x), safe(o.y, sb.y), safe(o.z, sb.z)};
        } else {
            // Only the origin is replaced; the rotation still comes from a's frame, so the axes
            // agree at capture.
            j->localFrameB_.setOrigin(ToBt(sb * j->connectedAnchor_));
        }
    } else {
        j->localFrameB_ = world;
        if (j->autoConfigure_)
            j->connectedAnchor_ = ToGlm(world.getOrigin());
        else
            j->localFrameB_.setOrigin(ToBt(j->connectedAnchor_));
    }
    j->configured_ = true;
}

void JointBuilder::BuildConstraint(Joint* j) {
    if (!j->isActiveAndEnabled()) return;
    Rigidbody* a = nullptr;
    for (auto& component : j->gameObject()->components())
        if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->world_ == &world_)
            a = rb;
    if (!a) {
        if (!j->missingBodyLogged_)
            Log::Error("Joint on '{}': needs an enabled Rigidbody on the same object",
                       j->gameObject()->name());
        j->missingBodyLogged_ = true;
        return;
    }
    Rigidbody* b = j->connectedBody_.Get();
    // A null body alone means the world; the flag tells that apart from a connected body that has
    // vanished.
    if (j->hadConnectedBody_ && !b) {
        j->dirty_ = false;  // its connected body is gone: the joint holds nothing any more
        return;
    }
    if (b == a) {
        Log::Error("Joint on '{}': cannot connect a body to itself", j->gameObject()->name());
        j->dirty_ = false;
        return;
    }
    if (!a->inWorld_ || (b && (b->world_ != &world_ || !b->inWorld_))) return;  // waits
    if (!j->configured_) CaptureFrames(j, a, b);
    btTransform frameA = a->principal_.inverse() * j->localFrameA_;
    btTransform frameB = b ? b->principal_.inverse() * j->localFrameB_ : j->localFrameB_;
    btRigidBody& bodyB = b ? *b->body_ : btTypedConstraint::getFixedBody();
    j->constraint_ = j->CreateConstraint(*a->body_, bodyB, frameA, frameB);
    // Cleared before the null check, so a joint that yields no constraint does not stay dirty.
    j->dirty_ = false;
    if (!j->constraint_) return;
    btDiscreteDynamicsWorld& bullet = world_.bulletWorld();
    // Bullet's second argument disables collision between the linked bodies, hence the negation.
    bullet.addConstraint(j->constraint_.get(), !j->enableCollision_);
    j->bodyA_ = a;
    j->bodyB_ = b;
    a->joints_.push_back(j);
    if (b) b->joints_.push_back(j);
    // Contacts made before the joint existed must not linger between the two bodies.
    if (!j->enableCollision_ && b && a->body_->getBroadphaseHandle())
        bullet.getPairCache()->cleanProxyFromPairs(a->body_->getBroadphaseHandle(),
                                                   world_.dispatcher_.get());
}

}  // namespace fw::physics
