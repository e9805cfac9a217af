#pragma once
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>
#include <LinearMath/btTransform.h>

#include <memory>

namespace fw::physics {

class PhysicsWorld;
class Rigidbody;

// A constraint between the rigidbody on this object and a connected rigidbody (or the world when
// none). Anchor and axis are in this object's local space; the connected anchor is in the
// connected body's local space (in world space without one) and is taken from the pose the
// two bodies have when the joint first comes into the world, unless configured by hand.
class Joint : public engine::Behaviour {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const { return connectedBody_.Get(); }
    void SetConnectedBody(Rigidbody* body);
    engine::Vector3 anchor() const { return anchor_; }
    void SetAnchor(engine::Vector3 anchor);
    engine::Vector3 axis() const { return axis_; }
    void SetAxis(engine::Vector3 axis);  // refused when zero or not finite
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool value);
    engine::Vector3 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(engine::Vector3 anchor);
    // Whether the two bodies still collide with each other (off by default).
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool value);
    // Whether the joint is in the world now.
    bool isConnected() const { return constraint_ != nullptr; }

protected:
    Joint() = default;
    void OnEnable() override;
    void OnDisable() override;

    // The constraint between a and b with the joint frames in each body's frame. The frame's x
    // axis is the joint axis, its z axis the secondary axis.
    virtual std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                                const btTransform& frameA,
                                                                const btTransform& frameB) = 0;
    // Secondary axis of the joint frame in local space (perpendicular to the axis after
    // orthonormalisation).
    virtual engine::Vector3 SecondaryAxis() const { return {0, 1, 0}; }
    // Rebuilds the constraint with the current settings before the next step.
    void MarkDirty();
    btTypedConstraint* constraint() const { return constraint_.get(); }

private:
    friend class PhysicsWorld;
    friend class BodyBuilder;
    friend class JointBuilder;

    engine::Ref<Rigidbody> connectedBody_;
    engine::Vector3 anchor_{0.0f};
    engine::Vector3 axis_{1, 0, 0};
    engine::Vector3 connectedAnchor_{0.0f};
    bool autoConfigure_ = true;
    bool enableCollision_ = false;

    // --- kept by the world ---
    PhysicsWorld* world_ = nullptr;
    std::size_t index_ = 0;
    bool dirty_ = true;
    bool missingBodyLogged_ = false;
    bool hadConnectedBody_ = false;  // once connected, a lost body is not replaced by the world
    bool configured_ = false;        // frames captured in each transform's frame
    btTransform localFrameA_ = btTransform::getIdentity();
    btTransform localFrameB_ = btTransform::getIdentity();
    Rigidbody* bodyA_ = nullptr;  // the bodies the constraint was built between
    Rigidbody* bodyB_ = nullptr;
    std::unique_ptr<btTypedConstraint> constraint_;
};

// Holds two bodies together as one.
class FixedJoint final : public Joint {
protected:
    std::unique_ptr<btTypedConstraint> CreateConstraint(btRigidBody& a, btRigidBody& b,
                                                        const btTransform& frameA,
                                                        const btTransform& frameB) override;
};

}  // namespace fw::physics
