#pragma once
// Builds and keeps current the Bullet objects behind colliders and rigidbodies. A collider
// without a rigidbody above it gets a static object of its own; a solid collider below a body
// becomes that body's shape (or one child of its compound shape), a trigger below a body an
// object the body carries along. A rigidbody's Bullet body is rebuilt when its colliders change:
// the shapes are combined, the centre of mass and the inertia computed from the colliders' volumes,
// and the body's settings (mass, damping, gravity, freezing, continuous collision, sleeping)
// applied.
namespace fw::physics {

class Collider;
class PhysicsWorld;
class Rigidbody;

class BodyBuilder {
public:
    explicit BodyBuilder(PhysicsWorld& world) : world_(world) {}

    // --- colliders ---
    // The nearest enabled rigidbody on the collider's object or above it, null when static.
    Rigidbody* FindOwner(const Collider* c) const;
    // Attaches the collider to its owning body (or leaves it static) after a change above it.
    void Resolve(Collider* c);
    // Takes the collider off its body; the body's shape is rebuilt before the next step.
    void Detach(Collider* c);
    void AddObject(Collider* c);
    void RemoveObject(Collider* c);
    // Builds the collider's shape anew (the convex stand-in of a concave collider on a dynamic
    // body); false when the collider has no usable shape.
    bool RebuildShape(Collider* c);
    // Follows changes of the collider's layer, trigger flag, shape data, scale and (static)
    // pose.
    void SyncCollider(Collider* c);

    // --- rigidbodies ---
    // Takes the body (and its constraints) out of the Bullet world.
    void RemoveBody(Rigidbody* rb);
    // Points the body at the empty shape until its rebuild.
    void DropShape(Rigidbody* rb);
    // Builds the body's shape, mass properties and settings and puts it into the world.
    void RebuildBody(Rigidbody* rb);
    void RefreshMass(Rigidbody* rb);
    void ApplyDamping(Rigidbody* rb);
    void ApplyGravity(Rigidbody* rb);
    void ApplyFactors(Rigidbody* rb);
    void ApplyCcd(Rigidbody* rb);
    void ApplySleeping(Rigidbody* rb);
    void UpdateLayerMasks(Rigidbody* rb);
    // The body enters the broadphase again so that new collision rules apply to its pairs.
    void ReenterBroadphase(Rigidbody* rb);

    // The fixed step in seconds the damping factors are for; a new one recomputes them.
    void SetDampingStep(float step);
    // Bullet's damping factor for a drag (1/s) at a step (s): Bullet scales velocities by
    // (1 - d)^step, which then equals max(0, 1 - drag * step).
    static float DampingFor(float drag, float step);

private:
    void ApplyBodySettings(Rigidbody* rb);

    PhysicsWorld& world_;
    float dampingStep_ = 0.0f;  // the step the Bullet damping factors were computed for
};

}  // namespace fw::physics
