/*
 * Forwards each static call to the world that PhysicsWorld::Get() returns, passing the arguments
 * on unchanged and handing back the world's answer. Nothing is cached here and no argument is
 * checked, so limits and refusals are up to the world behind it.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace fw::physics {

using engine::Vector3;

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
// The world is fetched afresh on each call, so a setting lives in the world and not in this class.
void Physics::SetGravity(Vector3 gravity) {
    PhysicsWorld::Get().SetGravity(gravity);
}
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(a, b, ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(a, b);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers();
}
void Physics::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Get().SetQueriesHitTriggers(value);
}

// The defaults are declared in the header, so every argument has a value by the time it gets here.
// hit may be null, its default.
bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().SphereCast(origin, radius, direction, hit, maxDistance, layerMask,
                                          triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().OverlapSphere(centre, radius, layerMask, triggers);
}

// PhysicsQueries makes this same world call itself, after its argument checks and before it asks
// Bullet.
void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

}  // namespace fw::physics
