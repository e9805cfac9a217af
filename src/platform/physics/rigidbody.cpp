/*
 * Keeps a body's settings, velocities, gathered forces and pending moves, and passes what it can
 * to the Bullet body behind them. Setters check and store the value first; if the body is
 * registered, the world's builder then applies it, so values set earlier are still there to build
 * from. Changes to the mass frame or the kinematic state only set structureDirty_ and wait for a
 * rebuild. Forces, MovePosition and teleports are likewise only recorded here, with a flag.
 * Getters read Bullet while the body is simulated, and the stored fields or the transform
 * otherwise.
 */
#include "platform/physics/rigidbody.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/body_builder.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace fw::physics {

using engine::Log;
using engine::Quaternion;
using engine::Vector3;
using engine::Vec3::IsFinite;

Rigidbody::Rigidbody() : empty_(std::make_unique<btEmptyShape>()) {}

// body_ is owned here and is freed right after this destructor's body, so the world has to let go
// of it first.
Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().Register(this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(this);
}

// Owning a Bullet body is not enough: it must also be in the world, otherwise the getters fall
// back to stored values or the transform.
bool Rigidbody::Simulated() const {
    return body_ && inWorld_;
}

// ---------------------------------------------------------------- settings

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too;
    // isfinite then catches infinity. The other range checks below use the same form, but let zero
    // through.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Error("Rigidbody '{}': refused mass {} (must be finite and above 0)",
                   gameObject()->name(), mass);
        return;
    }
    mass_ = mass;
    if (world_) world_->builder_->RefreshMass(this);
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("Rigidbody '{}': refused drag {}", gameObject()->name(), drag);
        return;
    }
    drag_ = drag;
    if (world_) world_->builder_->ApplyDamping(this);
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Error("Rigidbody '{}': refused angular drag {}", gameObject()->name(), drag);
        return;
    }
    angularDrag_ = drag;
    if (world_) world_->builder_->ApplyDamping(this);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    if (world_) world_->builder_->ApplyGravity(this);
    // A sleeping body would not start to fall by itself. Turning gravity off needs no wake-up.
    if (Simulated() && value) body_->activate();
}

void Rigidbody::SetIsKinematic(bool value) {
    // Without this return, setting true twice would wipe a velocity stored for the body's later
    // return to the simulation.
    if (value == isKinematic_) return;
    isKinematic_ = value;
    // A body that stops being simulated forgets its motion; one that starts again starts with
    // the velocity set while it was kinematic (none unless set).
    if (value) velocity_ = angularVelocity_ = Vector3(0.0f);
    // Bullet's own state changes at the rebuild. Until then isKinematic_ and bulletKinematic_
    // differ, and the velocity methods test for that.
    structureDirty_ = true;
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detectionMode_ = mode;
    if (world_) world_->builder_->ApplyCcd(this);
}

void Rigidbody::SetConstraints(unsigned constraints) {
    // Bits outside the six axis flags are dropped, so constraints_ stays within 0 to 126.
    constraints_ = constraints & kFreezeAll;
    if (world_) world_->builder_->ApplyFactors(this);
}

void Rigidbody::SetFreezeRotation(bool value) {
    // Works on all three rotation axes at once. From 18 (position X, rotation X), true gives 114
    // and false gives 2, so a rotation axis frozen on its own is released as well.
    SetConstraints(value ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    // Infinity passes this check, unlike in the other setters.
    if (!(radiansPerSecond >= 0.0f) || std::isnan(radiansPerSecond)) {
        Log::Error("Rigidbody '{}': refused max angular velocity {}", gameObject()->name(),
                   radiansPerSecond);
        return;
    }
    maxAngularVelocity_ = radiansPerSecond;
}

void Rigidbody::SetSleepThreshold(float threshold) {
    if (!(threshold >= 0.0f) || !std::isfinite(threshold)) {
        Log::Error("Rigidbody '{}': refused sleep threshold {}", gameObject()->name(), threshold);
        return;
    }
    sleepThreshold_ = threshold;
    if (world_) world_->builder_->ApplySleeping(this);
}

bool Rigidbody::IsSleeping() const {
    // A body that Bullet merely wants to deactivate still counts as awake.
    return Simulated() && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!Simulated() || bulletKinematic_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because setActivationState leaves a body in DISABLE_DEACTIVATION as it is, and that
    // is the state WakeUp sets when the threshold is 0.
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (!Simulated() || bulletKinematic_) return;
    // Restores the state that keeps Bullet from putting the body to sleep; plain activation would
    // let its resting timer run again.
    if (sleepThreshold_ <= 0.0f)
        body_->forceActivationState(DISABLE_DEACTIVATION);
    else
        body_->activate(true);
}

// ---------------------------------------------------------------- motion

Vector3 Rigidbody::velocity() const {
    // During a pending kinematic switch the stored value is what the body will have.
    return Simulated() && isKinematic_ == bulletKinematic_ ? ToGlm(body_->getLinearVelocity())
                                                           : velocity_;
}

void Rigidbody::SetVelocity(Vector3 v) {
    if (!IsFinite(v)) {
        Log::Error("Rigidbody '{}': refused a non-finite velocity", gameObject()->name());
        return;
    }
    velocity_ = v;
    // Both flags must be false: if a kinematic switch is pending in either direction, the value is
    // only stored for the rebuild.
    if (Simulated() && !bulletKinematic_ && !isKinematic_) {
        // The factor works per axis: with (1, 0, 1), a velocity of (3, 4, 0) reaches Bullet as (3,
        // 0, 0), while velocity_ keeps the full value.
        body_->setLinearVelocity(ToBt(v) * body_->getLinearFactor());
        body_->activate();
    }
}

// Chooses between Bullet and the stored value by the same rule as velocity().
Vector3 Rigidbody::angularVelocity() const {
    return Simulated() && isKinematic_ == bulletKinematic_ ? ToGlm(body_->getAngularVelocity())
                                                           : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!IsFinite(w)) {
        Log::Error("Rigidbody '{}': refused a non-finite angular velocity", gameObject()->name());
        return;
    }
    angularVelocity_ = w;
    if (Simulated() && !bulletKinematic_ && !isKinematic_) {
        body_->setAngularVelocity(ToBt(w) * body_->getAngularFactor());
        body_->activate();
    }
}

// Adds the spin's share, angular velocity cross arm, to the linear velocity. With velocity (1, 0,
// 0), spin (0, 2, 0) and a point 1 m along x from the centre of mass, the result is (1, 0, -2).
// Bullet's call wants that arm in world axes, despite its name.
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (!Simulated())
        return velocity_ + glm::cross(angularVelocity_, worldPoint - worldCenterOfMass());
    return ToGlm(
        body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

// The computed centre is stored with the object's scale already in it, so it is divided out to
// give a local point: an origin of 1 at scale 2 returns 0.5. An axis with zero scale keeps its
// value instead of dividing by zero.
Vector3 Rigidbody::centerOfMass() const {
    if (customCenterOfMass_) return centerOfMass_;
    Vector3 s = transform()->lossyScale();
    Vector3 o = ToGlm(principal_.getOrigin());
    auto safe = [](float v, float k) { return k != 0.0f ? v / k : v; };
    return {safe(o.x, s.x), safe(o.y, s.y), safe(o.z, s.z)};
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    if (!IsFinite(local)) {
        Log::Error("Rigidbody '{}': refused a non-finite centre of mass", gameObject()->name());
        return;
    }
    customCenterOfMass_ = true;
    centerOfMass_ = local;
    // centerOfMass() returns the new value at once, but a simulated body's worldCenterOfMass()
    // follows Bullet and changes only with the rebuild.
    structureDirty_ = true;
}

void Rigidbody::ResetCenterOfMass() {
    customCenterOfMass_ = false;
    structureDirty_ = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Bullet places a body's origin at its centre of mass, so no offset is needed.
    if (Simulated()) return ToGlm(body_->getCenterOfMassPosition());
    return transform()->TransformPoint(centerOfMass());
}

Vector3 Rigidbody::inertiaTensor() const {
    return ToGlm(unitInertia_ * mass_);
}

// Applies the inertia tensor to a world vector: turn it into the principal axes, scale each axis,
// turn it back. For inertia (1, 2, 3) and a quarter turn about z, (1, 0, 0) gives (2, 0, 0), since
// the body's y axis now lies along world x. Without a body, the inertia counts as 1 per kg on each
// axis.
Vector3 Rigidbody::WorldInertiaTimes(Vector3 v) const {
    if (!body_) return v * mass_;
    btMatrix3x3 r = body_->getWorldTransform().getBasis();
    btVector3 local = r.transpose() * ToBt(v);
    btVector3 i = unitInertia_ * mass_;
    return ToGlm(r * btVector3(local.x() * i.x(), local.y() * i.y(), local.z() * i.z()));
}

// Bullet's pose is the transform pose times principal_, so the inverse takes the offset out again:
// a body at height 3 with its mass centre 1 above the object's origin, unrotated, gives 2. A
// kinematic body reports the last target it was given, not the transform.
Vector3 Rigidbody::position() const {
    if (!Simulated()) return transform()->position();
    if (bulletKinematic_) return ToGlm(targetPose_.getOrigin());
    return ToGlm((body_->getWorldTransform() * principal_.inverse()).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!Simulated()) return transform()->rotation();
    if (bulletKinematic_) return ToGlm(targetPose_.getRotation());
    return ToGlm((body_->getWorldTransform() * principal_.inverse()).getRotation());
}

void Rigidbody::SetPosition(Vector3 p) {
    if (!IsFinite(p)) {
        Log::Error("Rigidbody '{}': refused a non-finite position", gameObject()->name());
        return;
    }
    transform()->SetPosition(p);
    // The Bullet body is not touched here; the flag leaves the jump to the world's sync.
    teleport_ = true;
}

void Rigidbody::SetRotation(Quaternion q) {
    if (!engine::Quat::IsFinite(q)) {
        Log::Error("Rigidbody '{}': refused a non-finite rotation", gameObject()->name());
        return;
    }
    transform()->SetRotation(q);
    teleport_ = true;
}

void Rigidbody::MovePosition(Vector3 p) {
    if (!IsFinite(p)) {
        Log::Error("Rigidbody '{}': refused a non-finite MovePosition", gameObject()->name());
        return;
    }
    // A second call before the step replaces the target; moves do not add up.
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!engine::Quat::IsFinite(q)) {
        Log::Error("Rigidbody '{}': refused a non-finite MoveRotation", gameObject()->name());
        return;
    }
    // Keeps a scaled quaternion from distorting the pose; glm turns one of zero length into the
    // identity.
    moveRotation_ = glm::normalize(q);
    hasMoveRotation_ = true;
}

// ---------------------------------------------------------------- forces

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!IsFinite(force)) {
        Log::Error("Rigidbody '{}': refused a non-finite force", gameObject()->name());
        return;
    }
    // Tests the requested state, so forces are dropped right after SetIsKinematic(true), before
    // Bullet has switched.
    if (isKinematic_) return;
    // Each mode has its own sum because mass and step length enter differently. Two Force calls of
    // (0, 10, 0) leave 20 on y in force_.
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            acceleration_ += force;
            break;
        case ForceMode::Impulse:
            impulse_ += force;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += force;
            break;
    }
    hasForces_ = true;
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    // Uses the simulated rotation, so an interpolated transform does not bend the direction.
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    // Both are checked before anything is added, so a bad position cannot leave the push without
    // its torque.
    if (!IsFinite(force) || !IsFinite(position)) {
        Log::Error("Rigidbody '{}': refused a non-finite force or position", gameObject()->name());
        return;
    }
    if (isKinematic_) return;
    // Adds the linear part and also sets hasForces_, which is why the switch below does not.
    AddForce(force, mode);
    Vector3 arm = position - worldCenterOfMass();
    // Acceleration and velocity change act like a force and an impulse of mass times the value.
    switch (mode) {
        case ForceMode::Force:
            torque_ += glm::cross(arm, force);
            break;
        case ForceMode::Acceleration:
            // Goes to torque_, not angularAcceleration_, because the spin must still depend on the
            // inertia. With mass 2, arm (1, 0, 0) and acceleration (0, 3, 0), the torque is (0, 0,
            // 6).
            torque_ += glm::cross(arm, force * mass_);
            break;
        case ForceMode::Impulse:
            angularImpulse_ += glm::cross(arm, force);
            break;
        case ForceMode::VelocityChange:
            angularImpulse_ += glm::cross(arm, force * mass_);
            break;
    }
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!IsFinite(torque)) {
        Log::Error("Rigidbody '{}': refused a non-finite torque", gameObject()->name());
        return;
    }
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocityChange_ += torque;
            break;
    }
    hasForces_ = true;
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(rotation() * torque, mode);
}

}  // namespace fw::physics
