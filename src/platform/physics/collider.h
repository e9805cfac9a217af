#pragma once
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/physics/physic_material.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>

namespace fw::physics {

class PhysicsWorld;
class Rigidbody;

// An axis-aligned box in world space.
struct Bounds {
    engine::Vector3 center{0.0f};
    engine::Vector3 extents{0.0f};
    engine::Vector3 min() const { return center - extents; }
    engine::Vector3 max() const { return center + extents; }
    engine::Vector3 size() const { return extents * 2.0f; }
    bool Contains(engine::Vector3 p) const;
};

// A collision volume on an object. Without a rigidbody on the object or above it, it is static;
// below a rigidbody it is part of that body's shape (a trigger moves with the body). Colliders
// join the world when enabled and leave it, ending their contacts, when disabled or destroyed.
class Collider : public engine::Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value);
    const PhysicMaterial& material() const { return material_; }
    // Refuses a material with negative, non-finite or (bounciness) out-of-range values.
    void SetMaterial(const PhysicMaterial& material);
    // The rigidbody this collider belongs to; null when static or not in the world.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider (zero size at the object when it has no shape).
    Bounds bounds() const;
    // Whether the collider has a usable shape (a mesh collider without a valid mesh has none).
    bool hasShape() const;

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;

    // The shape at the given lossy scale of the object, centred on ShapeCentre(); null (with a
    // log line from whoever refused the data) when there is nothing to collide with.
    virtual std::unique_ptr<btCollisionShape> BuildShape(engine::Vector3 scale) const = 0;
    // Origin of the built shape in the object's local space.
    virtual engine::Vector3 ShapeCentre() const = 0;
    // Volume at the given scale: the share of a rigidbody's mass this collider carries.
    virtual float Volume(engine::Vector3 scale) const = 0;
    // World pose of the built shape; terrains ignore the object's rotation and scale.
    virtual btTransform ShapeWorldPose() const;
    // Triangle meshes and terrains cannot move freely; a dynamic body uses a convex stand-in.
    virtual bool IsConcave() const { return false; }
    // Changes whenever the data behind the shape changed (terrain heights).
    virtual std::uint64_t ContentVersion() const { return 0; }
    // Whether ContentVersion can change at all: the world keeps checking such colliders every
    // step, while it leaves a static collider whose shape has nothing behind it alone until its
    // object moves or its settings change.
    virtual bool HasContentVersion() const { return false; }
    // A convex stand-in for a concave collider on a dynamic body.
    virtual std::unique_ptr<btCollisionShape> BuildConvexShape(engine::Vector3 scale) const;
    // Call when a parameter of the shape changed; the world rebuilds it before the next step.
    void MarkShapeDirty();

private:
    friend class PhysicsWorld;
    friend class BodyBuilder;
    friend class BulletTags;
    friend class ContactHooks;
    friend class ContactTracker;
    friend class PoseSync;
    friend struct QueryHelper;

    bool isTrigger_ = false;
    PhysicMaterial material_;

    // --- kept by the world ---
    PhysicsWorld* world_ = nullptr;  // set while registered
    int slot_ = -1;                  // stable id, tagged on contact points
    std::size_t index_ = 0;          // position in the world's list
    Rigidbody* owner_ = nullptr;     // the body this collider belongs to, null when static
    bool needsResolve_ = true;       // look for the owning rigidbody again
    bool shapeDirty_ = true;
    bool inWorld_ = false;        // object_ is in the Bullet world
    bool convexStandIn_ = false;  // shape_ is the convex stand-in of a concave collider
    int cachedLayer_ = 0;
    bool cachedTrigger_ = false;
    std::uint64_t builtVersion_ = 0;
    engine::Vector3 builtScale_{0.0f};
    std::unique_ptr<btCollisionShape> shape_;
    // Own Bullet object of a static collider or of a trigger that rides on a rigidbody.
    std::unique_ptr<btCollisionObject> object_;
    btTransform appliedPose_ = btTransform::getIdentity();
    // Pose relative to the owner's transform frame, and the index in the owner's compound.
    btTransform relative_ = btTransform::getIdentity();
    int childIndex_ = -1;
};

}  // namespace fw::physics
