/*
 * Collides a sphere with a Bullet heightfield. For each step it finds the closest point on every
 * nearby triangle, keeps up to four that lie well apart, and rewrites the contact manifold from
 * them. Impulses of the previous contacts are copied out before the manifold is cleared and handed
 * to the new points close to them, so the solver does not start from nothing. The search runs in
 * terrain space and the contacts are reported in world space.
 */
#include "platform/physics/sphere_terrain_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace fw::physics {

namespace {

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection, 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                            const btVector3& c) {
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    // The corners and edges are tested first, each with an early return; only a point that
    // projects inside the triangle gets to the end.
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    // vc, vb and va are the unscaled weights of c, b and a. One at or below zero means p lies on
    // or beyond the opposite edge.
    btScalar vc = d1 * d4 - d3 * d2;
    // For a at the origin, b (4, 0, 0), c (0, 0, 4) and p (1, 0, -1), d1 is 4 and d3 is -12, so
    // the point lies 4/16 along ab, at (1, 0, 0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    // The two differences are the distances along bc from b and from c, both scaled by its length.
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

struct Candidate {
    btVector3 point;  // on the surface, terrain space
    btScalar distance;
    int part, index;
};

// Receives the triangles of the cells around the sphere and keeps those whose closest point is
// within reach. Neighbours that share an edge can report the same point, which is thinned out
// later.
struct Gather final : btTriangleCallback {
    btVector3 centre;
    btScalar reach;
    std::vector<Candidate>* out;
    void processTriangle(btVector3* t, int part, int index) override {
        btVector3 p = ClosestOnTriangle(centre, t[0], t[1], t[2]);
        btScalar d = (centre - p).length();
        if (d < reach) out->push_back({p, d, part, index});
    }
};

// Copy of what a contact must hand on, since clearing the manifold discards its points.
struct Previous {
    btVector3 pointOnB;
    btScalar impulse, lateral1, lateral2;
    int life;
};

}  // namespace

SphereTerrainAlgorithm::SphereTerrainAlgorithm(btPersistentManifold* manifold,
                                               const btCollisionAlgorithmConstructionInfo& info,
                                               const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, bool swapped)
    : btActivatingCollisionAlgorithm(info, body0, body1), manifold_(manifold), swapped_(swapped) {}

SphereTerrainAlgorithm::~SphereTerrainAlgorithm() {
    // A manifold passed in by the creator belongs to someone else and is neither released nor
    // listed here.
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void SphereTerrainAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

void SphereTerrainAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                              const btCollisionObjectWrapper* body1,
                                              const btDispatcherInfo&, btManifoldResult* result) {
    const btCollisionObjectWrapper* sphereWrap = swapped_ ? body1 : body0;
    const btCollisionObjectWrapper* terrainWrap = swapped_ ? body0 : body1;
    if (!manifold_) {
        // In the dispatcher's order, so that A and B of the result match the manifold's.
        manifold_ =
            m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold_ = true;
    }
    result->setPersistentManifold(manifold_);

    const auto* sphere = static_cast<const btSphereShape*>(sphereWrap->getCollisionShape());
    const auto* terrain =
        static_cast<const btHeightfieldTerrainShape*>(terrainWrap->getCollisionShape());
    const btScalar radius = sphere->getRadius();
    const btTransform& toWorld = terrainWrap->getWorldTransform();
    // Moving one centre into terrain space is cheaper than moving every triangle out, and a rigid
    // transform keeps the distances.
    const btVector3 centre = toWorld.invXform(sphereWrap->getWorldTransform().getOrigin());
    // The margin creates contacts just before touching: with radius 0.5 and threshold 0.02, a
    // surface at distance 0.51 still counts.
    const btScalar reach = radius + manifold_->getContactBreakingThreshold();

    std::vector<Candidate> candidates;
    Gather gather;
    gather.centre = centre;
    gather.reach = reach;
    gather.out = &candidates;
    btVector3 extent(reach, reach, reach);
    terrain->processAllTriangles(&gather, centre - extent, centre + extent);
    // Nearest first, so the filter below keeps the deepest contact of each stretch; the stable
    // sort leaves ties in the order the triangles came.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    // Keep only local closest points: one close to an already kept point belongs to the same
    // stretch of surface (a neighbouring triangle's edge), not to a second wall.
    std::array<Candidate, 4> kept{};
    int count = 0;
    // With radius 1, a point 0.3 from a kept one is dropped and one 0.8 away stays. Four is also
    // the most a Bullet manifold holds.
    const btScalar apart = radius * 0.5f;
    for (const Candidate& c : candidates) {
        bool near = false;
        for (int i = 0; i < count && !near; ++i)
            near = (kept[i].point - c.point).length2() < apart * apart;
        if (!near && count < 4) kept[count++] = c;
    }

    // Fresh points every step, warm-started from the matching points of the last step.
    std::array<Previous, 4> previous{};
    int previousCount = 0;
    for (int i = 0; i < manifold_->getNumContacts() && previousCount < 4; ++i) {
        const btManifoldPoint& p = manifold_->getContactPoint(i);
        previous[previousCount++] = {p.getPositionWorldOnB(), p.m_appliedImpulse,
                                     p.m_appliedImpulseLateral1, p.m_appliedImpulseLateral2,
                                     p.getLifeTime()};
    }
    // Must come after the copy above. Left in place, old points would mix with the new ones.
    manifold_->clearManifold();
    for (int i = 0; i < count; ++i) {
        const Candidate& c = kept[i];
        btVector3 surface = toWorld(c.point);
        // Points from the surface to the sphere's centre. With the centre on the surface there is
        // no direction to divide out, so the terrain's y axis is used.
        btVector3 normal = c.distance > SIMD_EPSILON
                               ? toWorld.getBasis() * ((centre - c.point) / c.distance)
                               : toWorld.getBasis() * btVector3(0, 1, 0);
        // Negative when overlapping: distance 0.4 with radius 0.5 gives -0.1.
        btScalar depth = c.distance - radius;
        // Bullet expects the point on B and the normal from B towards A, so the order of the pair
        // decides which surface is reported.
        if (swapped_) {
            result->setShapeIdentifiersA(c.part, c.index);
            // Body B is the sphere: the point on it, the normal towards the terrain.
            result->addContactPoint(-normal, surface + normal * depth, depth);
        } else {
            result->setShapeIdentifiersB(c.part, c.index);
            result->addContactPoint(normal, surface, depth);
        }
    }
    for (int i = 0; i < manifold_->getNumContacts(); ++i) {
        btManifoldPoint& p = manifold_->getContactPoint(i);
        for (int k = 0; k < previousCount; ++k) {
            // Matches by world position within half a radius. A sphere of radius 0.5 rolling at 5
            // m/s moves 0.1 in a 0.02 s step, well inside 0.25, so its contact keeps its impulse
            // and age.
            if ((previous[k].pointOnB - p.getPositionWorldOnB()).length2() < apart * apart) {
                p.m_appliedImpulse = previous[k].impulse;
                p.m_appliedImpulseLateral1 = previous[k].lateral1;
                p.m_appliedImpulseLateral2 = previous[k].lateral2;
                p.m_lifeTime = previous[k].life + 1;
                break;
            }
        }
    }
}

btCollisionAlgorithm* SphereTerrainAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The memory comes from the dispatcher's pool, hence the placement new; the dispatcher also
    // takes it back.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereTerrainAlgorithm));
    return new (memory) SphereTerrainAlgorithm(info.m_manifold, info, body0, body1, m_swapped);
}

}  // namespace fw::physics
