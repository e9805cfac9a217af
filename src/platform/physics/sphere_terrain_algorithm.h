#pragma once
// Contacts between a sphere and a height field. Bullet's general convex-versus-triangles path
// gives a rolling sphere extra contacts on the edges of neighbouring triangles, which push it
// sideways and make it hop; a ball on ground wants the closest points of the surface only.
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

class btPersistentManifold;

namespace fw::physics {

class SphereTerrainAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    SphereTerrainAlgorithm(btPersistentManifold* manifold,
                           const btCollisionAlgorithmConstructionInfo& info,
                           const btCollisionObjectWrapper* body0,
                           const btCollisionObjectWrapper* body1, bool swapped);
    ~SphereTerrainAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* manifold_;
    bool ownManifold_ = false;
    bool swapped_;
};

}  // namespace fw::physics
