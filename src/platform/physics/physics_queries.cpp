/*
 * Answers ray, sphere sweep and sphere overlap queries through Bullet's callbacks. Each query
 * checks its arguments, syncs the transforms, then runs a collector over the Bullet world. The
 * collector filters twice: ObjectMayHit rejects whole objects in the broadphase, and QueryAccepts
 * judges the exact collider once QueryHelper::Hit has worked out which one a contact belongs to.
 * The second test is needed because one rigidbody object can carry several colliders.
 */
#include "platform/physics/physics_queries.h"

#include "platform/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_tags.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace fw::physics {

using engine::Log;
using engine::Vector3;

namespace {

constexpr float kLongestQuery = 100000.0f;  // metres; Bullet loses precision beyond

// Changes direction to unit length and caps maxDistance, so that a hit fraction times maxDistance
// is a real distance. Direction (0, 0, 5) with infinite distance becomes (0, 0, 1) and 100000.
// Non-finite input is logged; a zero direction or a distance not above zero just fails silently.
bool PrepareRay(Vector3 origin, Vector3& direction, float& maxDistance, const char* what) {
    if (!engine::Vec3::IsFinite(origin) || !engine::Vec3::IsFinite(direction) ||
        std::isnan(maxDistance)) {
        Log::Error("Physics: {} refused a non-finite ray", what);
        return false;
    }
    float length = engine::Vec3::Magnitude(direction);
    // Written as negated comparisons so that NaN would fail them as well.
    if (!(length > 1e-12f) || !(maxDistance > 0.0f)) return false;
    direction /= length;
    maxDistance = std::min(maxDistance, kLongestQuery);
    return true;
}

}  // namespace

// Resolves which collider of a Bullet object a query hit.
struct QueryHelper {
    static Collider* Hit(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
        if (const Collider* c = BulletTags::ColliderOf(o)) return const_cast<Collider*>(c);
        const Rigidbody* rb = BulletTags::BodyOf(o);
        if (!rb || rb->solids_.empty()) return nullptr;
        // Without a compound the body's shape is that of a single collider, the one with child
        // index 0.
        if (!rb->compound_) {
            for (Collider* c : rb->solids_)
                if (c->childIndex_ == 0) return c;
            return nullptr;
        }
        // For convex children Bullet reports the child index as the triangle index.
        int child = info ? info->m_triangleIndex : -1;
        // For a concave child the reported index numbers a triangle, not a child, so it cannot
        // pick the collider. The first concave one serves as the fallback when no convex child has
        // that index.
        Collider* concave = nullptr;
        for (Collider* c : rb->solids_) {
            // A negative index marks a collider without a child in the compound; skipping it also
            // keeps the -1 used for missing shape info from matching.
            if (c->childIndex_ < 0) continue;
            if (c->childIndex_ == child && !c->IsConcave()) return c;
            if (!concave && c->IsConcave()) concave = c;
        }
        return concave;
    }
    static bool ObjectMayHit(const PhysicsWorld& w, const btCollisionObject* o, int mask,
                             QueryTriggerInteraction q) {
        if (const Collider* c = BulletTags::ColliderOf(o)) return w.QueryAccepts(c, mask, q);
        // A coarse test for a whole body: one shared layer bit lets it through, and trigger rules
        // are left to QueryAccepts on the collider found. The cast makes bit 31 an ordinary mask
        // bit.
        if (const Rigidbody* rb = BulletTags::BodyOf(o))
            return (rb->layerMask_ & static_cast<std::uint32_t>(mask)) != 0;
        return false;
    }
};

namespace {

struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorld& w, btVector3 f, btVector3 t, int m, QueryTriggerInteraction q,
                 bool all)
        : world(w), from(f), to(t), mask(m), triggers(q), collectAll(all) {}
    // Replaces Bullet's own group and mask test with the query's layer mask.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryHelper::ObjectMayHit(
            world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        Collider* c = QueryHelper::Hit(r.m_collisionObject, r.m_localShapeInfo);
        // Returning the unchanged fraction ignores this hit without shortening the ray, so
        // colliders behind it can still be found.
        if (!c || !world.QueryAccepts(c, mask, triggers)) return m_closestHitFraction;
        btVector3 normal =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
        hit.normal = engine::Vec3::Normalized(ToGlm(normal));
        // The fraction runs from 0 to 1 along the ray: 0.25 of a 10 metre ray is 2.5 metres.
        hit.distance = (to - from).length() * r.m_hitFraction;
        hit.collider = c;
        m_collisionObject = r.m_collisionObject;
        // The fraction stays at its starting value here, so a near hit does not hide farther ones.
        // Hits are not merged, so one collider may appear more than once.
        if (collectAll) {
            hits.push_back(hit);
            return m_closestHitFraction;  // keep looking
        }
        // Shortens the ray to this hit. Bullet then reports only nearer ones, so the single stored
        // hit ends up as the closest.
        m_closestHitFraction = r.m_hitFraction;
        hits.assign(1, hit);
        return r.m_hitFraction;
    }
    const PhysicsWorld& world;
    btVector3 from, to;
    int mask;
    QueryTriggerInteraction triggers;
    bool collectAll;
    std::vector<RaycastHit> hits;
};

struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
    SweepCollector(const PhysicsWorld& w, float len, int m, QueryTriggerInteraction q)
        : world(w), length(len), mask(m), triggers(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryHelper::ObjectMayHit(
            world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                             bool normalInWorldSpace) override {
        Collider* c = QueryHelper::Hit(r.m_hitCollisionObject, r.m_localShapeInfo);
        if (!c || !world.QueryAccepts(c, mask, triggers)) return m_closestHitFraction;
        btVector3 normal =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // As with the ray, only nearer hits follow, so overwriting hit leaves the closest one.
        m_closestHitFraction = r.m_hitFraction;
        hit.point = ToGlm(r.m_hitPointLocal);  // Bullet reports the point in world space here
        hit.normal = engine::Vec3::Normalized(ToGlm(normal));
        // How far the sphere's centre travels, not the distance to the contact point. A sphere of
        // radius 0.5 that starts 10 metres from a wall and sweeps 100 metres hits at fraction
        // 0.095, giving 9.5.
        hit.distance = length * r.m_hitFraction;
        hit.collider = c;
        found = true;
        return r.m_hitFraction;
    }
    const PhysicsWorld& world;
    float length;
    int mask;
    QueryTriggerInteraction triggers;
    RaycastHit hit;
    bool found = false;
};

struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsWorld& w, const btCollisionObject* p, int m,
                     QueryTriggerInteraction q)
        : world(w), probe(p), mask(m), triggers(q) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryHelper::ObjectMayHit(
            world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // A positive distance is a gap between the shapes; touching at exactly zero counts as
        // overlap.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can be on either side of the pair, so the other object is picked by
        // comparison.
        const btCollisionObjectWrapper* other = w0->m_collisionObject == probe ? w1 : w0;
        Collider* c = BulletTags::ColliderOfWrapper(other);
        if (!c) {
            btCollisionWorld::LocalShapeInfo info{other->m_partId, other->m_index};
            c = QueryHelper::Hit(other->m_collisionObject, &info);
        }
        // One collider can give several contact points, so it is added only if it is not in the
        // list yet.
        if (c && world.QueryAccepts(c, mask, triggers) &&
            std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
    const PhysicsWorld& world;
    const btCollisionObject* probe;
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<Collider*> found;
};

}  // namespace

bool PhysicsQueries::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                             int layerMask, QueryTriggerInteraction triggers) {
    // Works on this method's own copies of direction and distance. A refused ray returns before
    // any syncing, and hit is written only on success.
    if (!PrepareRay(origin, direction, maxDistance, "Raycast")) return false;
    world_.SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    RayCollector cb(world_, from, to, layerMask, triggers, false);
    world_.bulletWorld().rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    if (hit) *hit = cb.hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsQueries::RaycastAll(Vector3 origin, Vector3 direction,
                                                   float maxDistance, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!PrepareRay(origin, direction, maxDistance, "RaycastAll")) return {};
    world_.SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    RayCollector cb(world_, from, to, layerMask, triggers, true);
    world_.bulletWorld().rayTest(from, to, cb);
    // Bullet does not report hits in order of distance. The stable sort keeps hits at equal
    // distance in the order they were reported.
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    // A member of a local object is not moved on return by itself, so the move avoids copying the
    // list.
    return std::move(cb.hits);
}

bool PhysicsQueries::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                                float maxDistance, int layerMask,
                                QueryTriggerInteraction triggers) {
    // The radius must be above zero here, while OverlapSphere also takes zero.
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log::Error("Physics: SphereCast refused radius {}", radius);
        return false;
    }
    if (!PrepareRay(origin, direction, maxDistance, "SphereCast")) return false;
    world_.SyncTransforms();
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * maxDistance));
    // maxDistance is the sweep's true length because PrepareRay made direction a unit vector.
    SweepCollector cb(world_, maxDistance, layerMask, triggers);
    world_.bulletWorld().convexSweepTest(&sphere, from, to, cb);
    if (!cb.found) return false;
    if (hit) *hit = cb.hit;
    return true;
}

std::vector<Collider*> PhysicsQueries::OverlapSphere(Vector3 centre, float radius, int layerMask,
                                                     QueryTriggerInteraction triggers) {
    // The negated comparison also catches a NaN radius.
    if (!engine::Vec3::IsFinite(centre) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("Physics: OverlapSphere refused a non-finite centre or radius {}", radius);
        return {};
    }
    world_.SyncTransforms();
    btSphereShape sphere(radius);
    // A temporary object that is never added to the world. It keeps a pointer to the sphere, which
    // is declared first and so outlives it.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCollector cb(world_, &probe, layerMask, triggers);
    world_.bulletWorld().contactTest(&probe, cb);
    return std::move(cb.found);
}
}  // namespace fw::physics
