#pragma once
#include "platform/behaviour.h"
#include "platform/mathf.h"

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionShape;
class btCompoundShape;
class btRigidBody;

namespace fw::physics {

class Collider;
class Joint;
class PhysicsWorld;

// How AddForce and AddTorque scale their argument: a force (N, divided by mass, applied over the
// step), an acceleration (applied over the step, mass ignored), an impulse (N s, divided by
// mass, applied at once) or a velocity change (applied at once, mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Discrete tests at each step; every continuous mode uses Bullet's swept-sphere continuous
// collision for fast dynamic bodies.
enum class CollisionDetectionMode {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};

// Whether the transform shows the pose of the last step (None), a blend between the last two
// steps (Interpolate) or a prediction from the last step's velocity (Extrapolate).
enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

enum RigidbodyConstraints : unsigned {
    kFreezeNone = 0,
    kFreezePositionX = 1u << 1,
    kFreezePositionY = 1u << 2,
    kFreezePositionZ = 1u << 3,
    kFreezeRotationX = 1u << 4,
    kFreezeRotationY = 1u << 5,
    kFreezeRotationZ = 1u << 6,
    kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
    kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
    kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A body simulated by the physics world, shaped by the colliders on its object and below it.
// A dynamic body is moved by the simulation and writes its pose to the transform after every
// step; a kinematic body follows its transform (or MovePosition) and pushes dynamic bodies
// with the velocity of that motion. Moving a dynamic body's transform teleports it. Disabling
// the component takes the body out of the simulation; its colliders then count as static.
class Rigidbody : public engine::Behaviour {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);  // refused unless finite and > 0
    // Linear and angular drag: velocities are scaled by max(0, 1 - drag * step) each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool value);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool value);
    RigidbodyInterpolation interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation value) { interpolation_ = value; }
    CollisionDetectionMode collisionDetectionMode() const { return detectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned constraints);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
    void SetFreezeRotation(bool value);
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    // Mass-normalised kinetic energy below which a body may fall asleep after resting 2 s;
    // 0 (the default) keeps bodies awake for good.
    float sleepThreshold() const { return sleepThreshold_; }
    void SetSleepThreshold(float threshold);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    // Velocity of the centre of mass (m/s) and angular velocity (rad/s). A kinematic body reads
    // the velocity of its last motion; a velocity written while kinematic is the one the body
    // starts with when it is simulated again.
    engine::Vector3 velocity() const;
    void SetVelocity(engine::Vector3 v);
    engine::Vector3 angularVelocity() const;
    void SetAngularVelocity(engine::Vector3 w);
    engine::Vector3 GetPointVelocity(engine::Vector3 worldPoint) const;

    // Centre of mass in the object's local space, computed from the colliders unless set.
    engine::Vector3 centerOfMass() const;
    void SetCenterOfMass(engine::Vector3 local);
    void ResetCenterOfMass();
    engine::Vector3 worldCenterOfMass() const;
    // Diagonal of the inertia tensor in its principal axes (kg m^2).
    engine::Vector3 inertiaTensor() const;

    // Pose of the body in the simulation (the transform may show an interpolated pose).
    engine::Vector3 position() const;
    engine::Quaternion rotation() const;
    // Teleports the body (and its transform) without giving it any velocity.
    void SetPosition(engine::Vector3 p);
    void SetRotation(engine::Quaternion q);
    // Moves the body to the pose in the next step: a kinematic body travels there with the
    // matching velocity (pushing what is in the way), a dynamic one is teleported.
    void MovePosition(engine::Vector3 p);
    void MoveRotation(engine::Quaternion q);

    // Forces act in the next step (the current one when called from FixedUpdate).
    void AddForce(engine::Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(engine::Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(engine::Vector3 force, engine::Vector3 position,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(engine::Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(engine::Vector3 torque, ForceMode mode = ForceMode::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class BodyBuilder;
    friend class BulletTags;
    friend class ContactTracker;
    friend class Joint;
    friend class JointBuilder;
    friend class PoseSync;
    friend struct QueryHelper;

    bool Simulated() const;  // has a Bullet body that the world simulates
    engine::Vector3 WorldInertiaTimes(engine::Vector3 v) const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    unsigned constraints_ = kFreezeNone;
    float maxAngularVelocity_ = 50.0f;
    float sleepThreshold_ = 0.0f;
    engine::Vector3 velocity_{0.0f};  // while there is no Bullet body, or kinematic
    engine::Vector3 angularVelocity_{0.0f};
    bool customCenterOfMass_ = false;
    engine::Vector3 centerOfMass_{0.0f};

    // Forces gathered for the next step, by mode.
    engine::Vector3 force_{0.0f}, impulse_{0.0f}, acceleration_{0.0f}, velocityChange_{0.0f};
    engine::Vector3 torque_{0.0f}, angularImpulse_{0.0f}, angularAcceleration_{0.0f},
        angularVelocityChange_{0.0f};
    bool hasForces_ = false;

    // Pending moves: MovePosition / MoveRotation targets and SetPosition / SetRotation teleports.
    bool hasMovePosition_ = false, hasMoveRotation_ = false, teleport_ = false;
    engine::Vector3 movePosition_{0.0f};
    engine::Quaternion moveRotation_{1, 0, 0, 0};

    // --- kept by the world ---
    PhysicsWorld* world_ = nullptr;
    std::size_t index_ = 0;
    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> empty_;
    std::vector<Collider*> solids_;  // in compound child order
    std::vector<Collider*> triggers_;
    std::vector<Joint*> joints_;
    btTransform principal_ = btTransform::getIdentity();  // body frame in the transform frame
    btVector3 unitInertia_{1, 1, 1};                      // principal inertia per kg
    bool structureDirty_ = true;  // shape and mass properties must be rebuilt
    bool rulesDirty_ = false;     // collision rules changed: re-enter the broadphase
    bool inWorld_ = false;
    bool bulletKinematic_ = false;                           // the kinematic state Bullet has
    std::uint32_t layerMask_ = 0;                            // layers of the solid colliders
    std::uint32_t collidesWith_ = 0;                         // layers those collide with
    btTransform writtenPose_ = btTransform::getIdentity();   // transform pose last seen/written
    btTransform previousPose_ = btTransform::getIdentity();  // body pose before the last step
    btTransform currentPose_ = btTransform::getIdentity();   // body pose after the last step
    btTransform targetPose_ = btTransform::getIdentity();    // last pose given to a kinematic body
    engine::Vector3 preStepVelocity_{0.0f};
    bool hasStepped_ = false;
    bool interpolated_ = false;    // the transform shows an interpolated pose
    bool kinematicMoved_ = false;  // MovePosition target to write to the transform
    std::uint64_t moveStamp_ = 0;  // the transform's change stamp when that move was taken
    int depth_ = 0;
    // The transform's change stamp when its pose last matched writtenPose_ (dynamic) or
    // targetPose_ (kinematic); while it stays so, the sync has nothing to compare.
    static constexpr std::uint64_t kNoStamp = ~std::uint64_t{0};
    std::uint64_t syncedStamp_ = kNoStamp;
};

}  // namespace fw::physics
