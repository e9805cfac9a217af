#pragma once
#include "platform/application.h"
#include "platform/mathf.h"
#include "platform/physics/layer_matrix.h"
#include "platform/physics/raycast_hit.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btCollisionAlgorithmCreateFunc;

namespace fw::engine {
class Transform;
}

namespace fw::physics {

class BodyBuilder;
class Collider;
class ContactTracker;
class Joint;
class JointBuilder;
class PhysicsQueries;
class PoseSync;
class Rigidbody;

// The one physics world of a run, shared by every loaded scene: a Bullet dynamics world stepped
// once per fixed step of the player loop (after every FixedUpdate), followed by the contact
// callbacks. Before each step (and each query) it brings Bullet up to date with the objects:
// new and removed colliders and bodies, moved transforms, changed layers and shapes. The world
// keeps the lists and the order of that work; the Bullet objects are built by BodyBuilder and
// JointBuilder, poses carried by PoseSync, queries answered by PhysicsQueries and contacts
// reported by ContactTracker.
class PhysicsWorld final : public engine::EngineModule {
public:
    explicit PhysicsWorld(engine::Application& app);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running application's world, created on first use.
    static PhysicsWorld& Get();

    void FixedStep(float step) override;
    void Update() override;  // writes interpolated poses of interpolating bodies

    engine::Vector3 gravity() const { return gravity_; }
    void SetGravity(engine::Vector3 gravity);  // refused unless finite
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    const LayerMatrix& layers() const { return layers_; }
    bool queriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool value) { queriesHitTriggers_ = value; }

    // Closest hit along a ray, or every hit sorted by distance, against colliders on the layers
    // of layerMask.
    bool Raycast(engine::Vector3 origin, engine::Vector3 direction, RaycastHit* hit,
                 float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(engine::Vector3 origin, engine::Vector3 direction,
                                       float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    // First hit of a sphere swept along a ray (colliders it overlaps at the start are missed).
    bool SphereCast(engine::Vector3 origin, float radius, engine::Vector3 direction,
                    RaycastHit* hit, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers);
    // Colliders that overlap a sphere.
    std::vector<Collider*> OverlapSphere(engine::Vector3 centre, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

    // Whether a query on layerMask with that trigger setting reports the collider.
    bool QueryAccepts(const Collider* c, int layerMask, QueryTriggerInteraction triggers) const;

    // Brings Bullet up to date with the objects now (done before every step and query).
    void SyncTransforms();

    // For tools and measurements.
    btDiscreteDynamicsWorld& bulletWorld() { return *world_; }
    std::size_t colliderCount() const { return colliders_.size(); }
    // The collider is synced again from the next step or query on.
    void Wake(Collider* c);
    std::size_t rigidbodyCount() const { return bodies_.size(); }
    std::size_t openContactCount() const;
    std::uint64_t stepCount() const { return steps_; }

private:
    // The watch handler of the transforms of settled colliders: wakes the colliders on `t`.
    static void WakeCollidersOf(engine::Transform& t);
    void Settle(Collider* c);
    void Unwatch(Collider* c);
    static inline PhysicsWorld* watching_ = nullptr;  // the world the watches report to

    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    friend class BodyBuilder;
    friend class ContactHooks;
    friend class ContactTracker;
    friend class JointBuilder;
    friend class PoseSync;

    // --- registration, from the components' OnEnable / OnDisable ---
    void Register(Collider* c);
    // Ends the collider's contacts (with exit callbacks when deliver) and takes it out.
    void Unregister(Collider* c, bool deliver = true);
    void Register(Rigidbody* rb);
    void Unregister(Rigidbody* rb);
    void Register(Joint* j);
    void Unregister(Joint* j);
    void MarkResolve(Collider* c);

    // --- sync and step ---
    void Sync();
    // Hands the forces gathered since the last step (step in seconds) to Bullet.
    void ApplyForces(Rigidbody* rb, float step);

    // --- rules ---
    // Whether two colliders take part in contacts with each other at all.
    bool PairAllowed(const Collider* a, const Collider* b) const;
    // The same for two Bullet objects (a body stands for all its solid colliders).
    bool ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b) const;
    Collider* ColliderOfSlot(int slot) const;

    engine::Application& app_;
    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereTerrain_, terrainSphere_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    struct Filter;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<ContactTracker> contacts_;
    std::unique_ptr<BodyBuilder> builder_;
    std::unique_ptr<JointBuilder> jointBuilder_;
    std::unique_ptr<PoseSync> poses_;
    std::unique_ptr<PhysicsQueries> queries_;

    std::vector<Collider*> colliders_;
    // By collider index: a static collider in the world that nothing has changed since it was
    // last synced. Sync passes over it; what could change it (its transform or an ancestor
    // moving, its layer, trigger flag or shape, leaving the broadphase, a new owner) wakes it.
    std::vector<std::uint8_t> settled_;
    // The settled colliders by the transform whose watch wakes them.
    std::unordered_map<const engine::Transform*, std::vector<Collider*>> watched_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    std::vector<Collider*> slots_;  // slot -> collider, null when free
    std::vector<int> freeSlots_;
    std::vector<Rigidbody*> dynamicOrder_;  // simulated dynamic bodies, parents first
    std::vector<engine::Transform*> movedStatics_;

    engine::Vector3 gravity_{0.0f, -9.81f, 0.0f};
    LayerMatrix layers_;
    bool queriesHitTriggers_ = true;
    bool resolvePending_ = false;
    bool jointsDirty_ = false;
    bool posesChanged_ = false;  // something moved: the broadphase boxes need an update
    bool stepped_ = false;       // a step ran since the boxes were last updated
    std::uint64_t steps_ = 0;
};

}  // namespace fw::physics
