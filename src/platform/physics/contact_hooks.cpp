/*
 * Connects Bullet's global callbacks to a single world. Install stores the world and sets three
 * function pointers; Bullet then calls ContactAdded for new manifold points and ChildPair before
 * it tests two compound children against each other. The slots that ContactAdded writes into a
 * point are what ContactTracker later decodes to find the two colliders.
 */
#include "platform/physics/contact_hooks.h"

#include "platform/physics/bullet_tags.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

namespace fw::physics {

namespace {

// The world whose callbacks Bullet's global hooks reach (one world per run).
PhysicsWorld* gWorld = nullptr;

}  // namespace

void ContactHooks::Install(PhysicsWorld& world) {
    gWorld = &world;
    gContactAddedCallback = &ContactHooks::ContactAdded;
    gCompoundChildShapePairCallback = &ContactHooks::ChildPair;
    gCompoundCompoundChildShapePairCallback = &ContactHooks::ChildPair;
}

void ContactHooks::Uninstall(const PhysicsWorld& world) {
    // A world whose hooks were taken over by a later Install leaves here, so its teardown does not
    // cut off the newer world.
    if (gWorld != &world) return;
    gWorld = nullptr;
    gContactAddedCallback = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
}

bool ContactHooks::Installed() {
    return gWorld != nullptr;
}

bool ContactHooks::ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                                const btCollisionObjectWrapper* w1, int, int) {
    Collider* c0 = BulletTags::ColliderOfWrapper(w0);
    Collider* c1 = BulletTags::ColliderOfWrapper(w1);
    // Without a collider and a slot on both sides the point keeps Bullet's own values.
    if (!c0 || !c1 || c0->slot_ < 0 || c1->slot_ < 0) return false;
    const PhysicMaterial& m0 = c0->material_;
    const PhysicMaterial& m1 = c1->material_;
    cp.m_combinedFriction = PhysicMaterial::Combine(m0.dynamicFriction, m1.dynamicFriction,
                                                    m0.frictionCombine, m1.frictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
    cp.m_index0 = BulletTags::EncodeSlot(c0->slot_);
    cp.m_index1 = BulletTags::EncodeSlot(c1->slot_);
    return true;
}

bool ContactHooks::ChildPair(const btCollisionShape* s0, const btCollisionShape* s1) {
    const Collider* c0 = BulletTags::ColliderOfShape(s0);
    const Collider* c1 = BulletTags::ColliderOfShape(s1);
    // Bullet skips a child pair on false, so a shape without a known collider is let through
    // rather than losing its contacts.
    if (!gWorld || !c0 || !c1) return true;
    return gWorld->PairAllowed(c0, c1);
}

}  // namespace fw::physics
