#pragma once
// Ray casts, sphere casts and sphere overlaps against the world's colliders. Each query first
// brings Bullet up to date with the objects, then asks Bullet and turns what it hit (a static
// collider's object, or a rigidbody standing for all its solid colliders) back into the collider
// that was hit, keeping only colliders the layer mask and trigger setting accept.
#include "platform/mathf.h"
#include "platform/physics/raycast_hit.h"

#include <vector>

namespace fw::physics {

class Collider;
class PhysicsWorld;

class PhysicsQueries {
public:
    explicit PhysicsQueries(PhysicsWorld& world) : world_(world) {}

    // Origins and centres in world space, distances and radii in metres; the direction need not
    // be of unit length. A non-finite ray is refused with a log line.
    bool Raycast(engine::Vector3 origin, engine::Vector3 direction, RaycastHit* hit,
                 float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(engine::Vector3 origin, engine::Vector3 direction,
                                       float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    bool SphereCast(engine::Vector3 origin, float radius, engine::Vector3 direction,
                    RaycastHit* hit, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(engine::Vector3 centre, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

private:
    PhysicsWorld& world_;
};

}  // namespace fw::physics
