#include "platform/physics/physics_world.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_terrain_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace fw::physics {

using engine::Log;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// User index of a Bullet object: what its user pointer points to.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

// The world whose callbacks Bullet's global hooks reach (one world per run).
PhysicsWorld* gWorld = nullptr;

// Contact points carry the slots of their two colliders in the index fields, as values below -1
// so they never look like Bullet's own child or triangle indices.
int EncodeSlot(int slot) {
    return -2 - slot;
}

const Collider* ColliderObject(const btCollisionObject* o) {
    return o && o->getUserIndex() == kColliderObject
               ? static_cast<const Collider*>(o->getUserPointer())
               : nullptr;
}
const Rigidbody* BodyObject(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyObject
               ? static_cast<const Rigidbody*>(o->getUserPointer())
               : nullptr;
}

float DampingFor(float drag, float step) {
    // Bullet scales velocities by (1 - d)^step; pick d so that this equals 1 - drag * step.
    float keep = std::max(0.0f, 1.0f - drag * step);
    if (keep <= 0.0f) return 1.0f;
    return 1.0f - std::pow(keep, 1.0f / step);
}

}  // namespace

// The global hooks Bullet offers for per-contact materials and per-child filtering.
struct WorldCallbacks {
    static Collider* OfWrapper(const btCollisionObjectWrapper* w) {
        for (const btCollisionObjectWrapper* x = w; x; x = x->m_parent)
            if (Collider* c = PhysicsWorld::ColliderOfShape(x->m_shape)) return c;
        if (!w) return nullptr;
        if (const Collider* c = ColliderObject(w->m_collisionObject))
            return const_cast<Collider*>(c);
        if (const Rigidbody* rb = BodyObject(w->m_collisionObject); rb && rb->solids_.size() == 1)
            return rb->solids_.front();
        return nullptr;
    }

    static bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) {
        Collider* c0 = OfWrapper(w0);
        Collider* c1 = OfWrapper(w1);
        if (!c0 || !c1 || c0->slot_ < 0 || c1->slot_ < 0) return false;
        const PhysicMaterial& m0 = c0->material_;
        const PhysicMaterial& m1 = c1->material_;
        cp.m_combinedFriction = PhysicMaterial::Combine(m0.dynamicFriction, m1.dynamicFriction,
                                                        m0.frictionCombine, m1.frictionCombine);
        cp.m_combinedRestitution = PhysicMaterial::Combine(m0.bounciness, m1.bounciness,
                                                           m0.bounceCombine, m1.bounceCombine);
        cp.m_index0 = EncodeSlot(c0->slot_);
        cp.m_index1 = EncodeSlot(c1->slot_);
        return true;
    }

    static bool ChildPair(const btCollisionShape* s0, const btCollisionShape* s1) {
        const Collider* c0 = PhysicsWorld::ColliderOfShape(s0);
        const Collider* c1 = PhysicsWorld::ColliderOfShape(s1);
        if (!gWorld || !c0 || !c1) return true;
        return gWorld->PairAllowed(c0, c1);
    }
};

struct PhysicsWorld::Filter final : btOverlapFilterCallback {
    explicit Filter(PhysicsWorld& w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world.ObjectsMayPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                    static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    PhysicsWorld& world;
};

// ---------------------------------------------------------------- life

PhysicsWorld::PhysicsWorld(engine::Application& app) : app_(app) {
    if (gWorld) Log::Error("PhysicsWorld: a second physics world replaces the running one");
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    sphereTerrain_ = std::make_unique<SphereTerrainAlgorithm::CreateFunc>();
    terrainSphere_ = std::make_unique<SphereTerrainAlgorithm::CreateFunc>();
    terrainSphere_->m_swapped = true;
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE,
                                             sphereTerrain_.get());
    dispatcher_->registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                             terrainSphere_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get());
    world_->setGravity(ToBt(gravity_));
    // Static objects only move when we move them, and then we update their boxes ourselves.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<Filter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    contacts_ = std::make_unique<ContactTracker>(*this);
    gWorld = this;
    gContactAddedCallback = &WorldCallbacks::ContactAdded;
    gCompoundChildShapePairCallback = &WorldCallbacks::ChildPair;
    gCompoundCompoundChildShapePairCallback = &WorldCallbacks::ChildPair;
}

PhysicsWorld::~PhysicsWorld() {
    // Components still registered (never disabled) only lose their Bullet objects.
    for (Joint* j : joints_) {
        DestroyConstraint(j);
        j->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        RemoveObject(c);
        c->world_ = nullptr;
        c->owner_ = nullptr;
        c->slot_ = -1;
    }
    for (Rigidbody* rb : bodies_) {
        if (rb->inWorld_) world_->removeRigidBody(rb->body_.get());
        rb->inWorld_ = false;
        rb->solids_.clear();
        rb->triggers_.clear();
        rb->world_ = nullptr;
    }
    if (gWorld == this) {
        gWorld = nullptr;
        gContactAddedCallback = nullptr;
        gCompoundChildShapePairCallback = nullptr;
        gCompoundCompoundChildShapePairCallback = nullptr;
    }
    contacts_.reset();
    world_.reset();
    filter_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    sphereTerrain_.reset();
    terrainSphere_.reset();
    configuration_.reset();
}

PhysicsWorld& PhysicsWorld::Get() {
    return engine::Application::Current().Module<PhysicsWorld>();
}

std::size_t PhysicsWorld::openContactCount() const {
    return contacts_->openCount();
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (!engine::Vec3::IsFinite(gravity)) {
        Log::Error("Physics: refused a non-finite gravity");
        return;
    }
    gravity_ = gravity;
    world_->setGravity(ToBt(gravity));
    for (Rigidbody* rb : bodies_) {
        ApplyGravity(rb);
        if (rb->Simulated() && !rb->bulletKinematic_) rb->body_->activate();
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMatrix::IsValid(a) || !LayerMatrix::IsValid(b)) {
        Log::Error("Physics: IgnoreLayerCollision({}, {}): layers are 0..31", a, b);
        return;
    }
    if (layers_.Collide(a, b) == !ignore) return;
    layers_.SetCollide(a, b, !ignore);
    // Pairs are filtered when they form, so every object enters the broadphase again.
    for (Collider* c : colliders_) RemoveObject(c);
    for (Rigidbody* rb : bodies_) rb->rulesDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!LayerMatrix::IsValid(a) || !LayerMatrix::IsValid(b)) {
        Log::Error("Physics: GetIgnoreLayerCollision({}, {}): layers are 0..31", a, b);
        return false;
    }
    return !layers_.Collide(a, b);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider* c) {
    if (c->world_) return;
    c->world_ = this;
    c->index_ = colliders_.size();
    colliders_.push_back(c);
    if (freeSlots_.empty()) {
        c->slot_ = static_cast<int>(slots_.size());
        slots_.push_back(c);
    } else {
        c->slot_ = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[c->slot_] = c;
    }
    c->owner_ = nullptr;
    c->cachedLayer_ = c->gameObject()->layer();
    c->cachedTrigger_ = c->isTrigger_;
    MarkResolve(c);
}

void PhysicsWorld::Unregister(Collider* c, bool deliver) {
    if (c->world_ != this) return;
    // Exits first, while the collider is still complete for the receivers.
    contacts_->EndContactsOf(c, deliver);
    if (c->world_ != this) return;
    Detach(c);
    RemoveObject(c);
    slots_[c->slot_] = nullptr;
    freeSlots_.push_back(c->slot_);
    c->slot_ = -1;
    Collider* last = colliders_.back();
    colliders_[c->index_] = last;
    last->index_ = c->index_;
    colliders_.pop_back();
    c->world_ = nullptr;
    c->needsResolve_ = true;
}

void PhysicsWorld::MarkResolve(Collider* c) {
    c->needsResolve_ = true;
    resolvePending_ = true;
}

void PhysicsWorld::Register(Rigidbody* rb) {
    if (rb->world_) return;
    rb->world_ = this;
    rb->index_ = bodies_.size();
    bodies_.push_back(rb);
    rb->structureDirty_ = true;
    rb->hasStepped_ = false;
    // Colliders below may belong to this body now.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>())
        if (c->world_ == this) MarkResolve(c);
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    if (rb->world_ != this) return;
    if (rb->body_ && rb->inWorld_ && !rb->bulletKinematic_) {
        rb->velocity_ = ToGlm(rb->body_->getLinearVelocity());
        rb->angularVelocity_ = ToGlm(rb->body_->getAngularVelocity());
    }
    RemoveBody(rb);
    for (Collider* c : rb->triggers_) RemoveObject(c);
    for (auto* list : {&rb->solids_, &rb->triggers_})
        for (Collider* c : *list) {
            c->owner_ = nullptr;
            c->childIndex_ = -1;
            MarkResolve(c);
        }
    rb->solids_.clear();
    rb->triggers_.clear();
    if (rb->body_) rb->body_->setCollisionShape(rb->empty_.get());
    rb->compound_.reset();
    rb->body_.reset();
    Rigidbody* last = bodies_.back();
    bodies_[rb->index_] = last;
    last->index_ = rb->index_;
    bodies_.pop_back();
    std::erase(dynamicOrder_, rb);
    rb->world_ = nullptr;
}

void PhysicsWorld::Register(Joint* j) {
    if (j->world_) return;
    j->world_ = this;
    j->index_ = joints_.size();
    joints_.push_back(j);
    j->dirty_ = true;
    jointsDirty_ = true;
}

void PhysicsWorld::Unregister(Joint* j) {
    if (j->world_ != this) return;
    DestroyConstraint(j);
    Joint* last = joints_.back();
    joints_[j->index_] = last;
    last->index_ = j->index_;
    joints_.pop_back();
    j->world_ = nullptr;
}

// ---------------------------------------------------------------- attachment

Rigidbody* PhysicsWorld::FindOwner(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (auto& component : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->world_ == this)
                return rb;
    return nullptr;
}

void PhysicsWorld::Resolve(Collider* c) {
    c->needsResolve_ = false;
    Rigidbody* owner = FindOwner(c);
    if (owner == c->owner_) return;
    Detach(c);
    RemoveObject(c);
    c->owner_ = owner;
    if (!owner) return;  // static: enters the world in SyncCollider
    if (c->cachedTrigger_) {
        owner->triggers_.push_back(c);
    } else {
        owner->solids_.push_back(c);
        owner->structureDirty_ = true;
    }
    // A concave shape may need its convex stand-in now.
    if (c->IsConcave()) c->shapeDirty_ = true;
}

void PhysicsWorld::Detach(Collider* c) {
    Rigidbody* rb = c->owner_;
    if (!rb) return;
    if (c->cachedTrigger_ &&
        std::find(rb->triggers_.begin(), rb->triggers_.end(), c) != rb->triggers_.end()) {
        std::erase(rb->triggers_, c);
        RemoveObject(c);
    } else {
        std::erase(rb->solids_, c);
        std::erase(rb->triggers_, c);
        RemoveBody(rb);
        DropShape(rb);
        rb->structureDirty_ = true;
    }
    c->owner_ = nullptr;
    c->childIndex_ = -1;
    if (c->IsConcave()) c->shapeDirty_ = true;
}

void PhysicsWorld::RemoveObject(Collider* c) {
    if (c->inWorld_) world_->removeCollisionObject(c->object_.get());
    c->inWorld_ = false;
}

void PhysicsWorld::AddObject(Collider* c) {
    if (!c->shape_) return;
    if (!c->object_) c->object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c->object_.get();
    o->setCollisionShape(c->shape_.get());
    o->setUserPointer(c);
    o->setUserIndex(kColliderObject);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (c->cachedTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c->owner_) {
        // A trigger riding on a body is moved by us like a kinematic object.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        o->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o->forceActivationState(ISLAND_SLEEPING);
    }
    o->setCollisionFlags(flags);
    o->setFriction(c->material_.dynamicFriction);
    o->setRestitution(c->material_.bounciness);
    btTransform pose = c->ShapeWorldPose();
    o->setWorldTransform(pose);
    o->setInterpolationWorldTransform(pose);
    c->appliedPose_ = pose;
    world_->addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c->inWorld_ = true;
    posesChanged_ = true;
}

bool PhysicsWorld::RebuildShape(Collider* c) {
    c->shapeDirty_ = false;
    Vector3 scale = c->transform()->lossyScale();
    Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    bool standIn = c->IsConcave() && c->owner_ && !c->cachedTrigger_ && !c->owner_->isKinematic_;
    std::unique_ptr<btCollisionShape> shape =
        standIn ? c->BuildConvexShape(absScale) : c->BuildShape(absScale);
    if (standIn && !c->convexStandIn_)
        Log::Warning(
            "Collider on '{}': a concave collider cannot move freely; its convex hull "
            "stands in while its rigidbody is dynamic",
            c->gameObject()->name());
    c->convexStandIn_ = standIn;
    if (shape) shape->setUserPointer(c);
    c->builtScale_ = scale;
    c->builtVersion_ = c->ContentVersion();
    if (c->owner_ && !c->cachedTrigger_) {
        Rigidbody* rb = c->owner_;
        RemoveBody(rb);
        DropShape(rb);
        rb->structureDirty_ = true;
        c->shape_ = std::move(shape);
    } else {
        RemoveObject(c);
        c->shape_ = std::move(shape);
    }
    return c->shape_ != nullptr;
}

void PhysicsWorld::SyncCollider(Collider* c) {
    engine::GameObject* go = c->gameObject();
    Transform* t = go->transform();
    int layer = go->layer();
    if (layer != c->cachedLayer_) {
        c->cachedLayer_ = layer;
        if (c->owner_ && !c->cachedTrigger_)
            c->owner_->rulesDirty_ = true;
        else
            RemoveObject(c);  // enters the broadphase again below
    }
    if (c->isTrigger_ != c->cachedTrigger_) {
        bool wasTrigger = c->cachedTrigger_;
        if (Rigidbody* rb = c->owner_) {
            std::erase(wasTrigger ? rb->triggers_ : rb->solids_, c);
            if (wasTrigger) RemoveObject(c);
            c->cachedTrigger_ = c->isTrigger_;
            (c->cachedTrigger_ ? rb->triggers_ : rb->solids_).push_back(c);
            RemoveBody(rb);
            DropShape(rb);
            rb->structureDirty_ = true;
            c->childIndex_ = -1;
            if (c->IsConcave()) c->shapeDirty_ = true;
        } else {
            c->cachedTrigger_ = c->isTrigger_;
            RemoveObject(c);
        }
    }
    if (c->ContentVersion() != c->builtVersion_) c->shapeDirty_ = true;
    if (!c->owner_) {
        bool moved = t->hasChanged || !c->inWorld_;
        if (moved && t->lossyScale() != c->builtScale_) c->shapeDirty_ = true;
        if (c->shapeDirty_) RebuildShape(c);
        if (!c->inWorld_) {
            AddObject(c);
        } else if (moved) {
            btTransform pose = c->ShapeWorldPose();
            if (!SameTransform(pose, c->appliedPose_)) {
                c->object_->setWorldTransform(pose);
                c->object_->setInterpolationWorldTransform(pose);
                world_->updateSingleAabb(c->object_.get());
                c->appliedPose_ = pose;
                posesChanged_ = true;
            }
        }
    } else if (c->shapeDirty_) {
        RebuildShape(c);
    }
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    for (Joint* j : std::vector<Joint*>(rb->joints_)) {
        DestroyConstraint(j);
        j->dirty_ = true;
        jointsDirty_ = true;
    }
    if (rb->inWorld_) world_->removeRigidBody(rb->body_.get());
    rb->inWorld_ = false;
}

void PhysicsWorld::DropShape(Rigidbody* rb) {
    // Until the rebuild, the body must not point at shapes that may go away.
    if (rb->body_) rb->body_->setCollisionShape(rb->empty_.get());
    rb->compound_.reset();
}

void PhysicsWorld::RebuildBody(Rigidbody* rb) {
    rb->structureDirty_ = false;
    RemoveBody(rb);
    bool kinematic = rb->isKinematic_;
    bool wasKinematic = rb->bulletKinematic_;
    bool created = false;
    if (!rb->body_) {
        btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, rb->empty_.get());
        rb->body_ = std::make_unique<btRigidBody>(info);
        rb->body_->setUserPointer(rb);
        rb->body_->setUserIndex(kBodyObject);
        created = true;
    }
    btRigidBody* body = rb->body_.get();
    DropShape(rb);

    // Shapes first: a switch between kinematic and dynamic changes the stand-ins.
    std::erase_if(rb->solids_, [&](Collider* c) { return c->owner_ != rb || c->cachedTrigger_; });
    for (Collider* c : rb->solids_) {
        bool standIn = c->IsConcave() && !kinematic;
        if (c->shapeDirty_ || c->builtVersion_ != c->ContentVersion() ||
            c->convexStandIn_ != standIn || c->transform()->lossyScale() != c->builtScale_) {
            RebuildShape(c);
            rb->structureDirty_ = false;
        }
    }

    btTransform pose = TransformPose(rb->transform());
    btTransform inverse = pose.inverse();
    std::vector<Collider*> usable;
    std::vector<btTransform> relative;
    for (Collider* c : rb->solids_) {
        c->childIndex_ = -1;
        if (!c->shape_) continue;
        usable.push_back(c);
        relative.push_back(inverse * c->ShapeWorldPose());
        c->relative_ = relative.back();
    }

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = rb->empty_.get();
    btTransform principal = btTransform::getIdentity();
    btVector3 unitInertia(0.1f, 0.1f, 0.1f);  // a 0.5 m ball, for a body without solid colliders
    bool direct = usable.size() == 1 && usable[0]->gameObject() == rb->gameObject() &&
                  !rb->customCenterOfMass_;
    if (direct) {
        shape = usable[0]->shape_.get();
        principal = relative[0];
        usable[0]->childIndex_ = 0;
        shape->calculateLocalInertia(1.0f, unitInertia);
    } else if (!usable.empty()) {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(usable.size()));
        std::vector<btScalar> masses;
        float total = 0.0f;
        for (std::size_t i = 0; i < usable.size(); ++i) {
            compound->addChildShape(relative[i], usable[i]->shape_.get());
            Vector3 s = usable[i]->transform()->lossyScale();
            float v =
                std::max(0.0f, usable[i]->Volume({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
            masses.push_back(v);
            total += v;
        }
        for (auto& m : masses)
            m = total > 0.0f ? m / total : 1.0f / static_cast<float>(masses.size());
        compound->calculatePrincipalAxisTransform(masses.data(), principal, unitInertia);
        if (rb->customCenterOfMass_) {
            Vector3 s = rb->transform()->lossyScale();
            principal.setOrigin(ToBt(s * rb->centerOfMass_));
        }
        btTransform toPrincipal = principal.inverse();
        for (std::size_t i = 0; i < usable.size(); ++i) {
            compound->updateChildTransform(static_cast<int>(i), toPrincipal * relative[i],
                                           i + 1 == usable.size());
            usable[i]->childIndex_ = static_cast<int>(i);
        }
        shape = compound.get();
    } else if (rb->customCenterOfMass_) {
        principal.setOrigin(ToBt(rb->transform()->lossyScale() * rb->centerOfMass_));
    }
    for (int axis = 0; axis < 3; ++axis)
        if (!(unitInertia[axis] > 1e-9f)) unitInertia[axis] = 1e-9f;

    rb->principal_ = principal;
    rb->unitInertia_ = unitInertia;
    body->setCollisionShape(shape);
    rb->compound_ = std::move(compound);
    ApplyBodySettings(rb);
    UpdateLayerMasks(rb);

    btTransform bodyPose = pose * principal;
    body->setWorldTransform(bodyPose);
    body->setInterpolationWorldTransform(bodyPose);
    if (kinematic) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
        body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    } else if (created || wasKinematic) {
        body->setLinearVelocity(ToBt(rb->velocity_));
        body->setAngularVelocity(ToBt(rb->angularVelocity_));
    }
    rb->writtenPose_ = pose;
    rb->targetPose_ = pose;
    rb->previousPose_ = bodyPose;
    rb->currentPose_ = bodyPose;
    rb->interpolated_ = false;
    rb->hasStepped_ = false;
    world_->addRigidBody(body, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    rb->inWorld_ = true;
    rb->rulesDirty_ = false;
    std::erase(dynamicOrder_, rb);
    if (!kinematic) dynamicOrder_.push_back(rb);
    for (Collider* c : rb->triggers_) RemoveObject(c);  // re-added with the body's state
    posesChanged_ = true;
    jointsDirty_ = true;
}

void PhysicsWorld::ApplyBodySettings(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    bool kinematic = rb->isKinematic_;
    int flags = b->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b->setCollisionFlags(flags);
    // Gravity is ours to give: the world's value never overrides a body's own setting.
    b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (kinematic)
        b->setMassProps(0.0f, btVector3(0, 0, 0));
    else
        b->setMassProps(rb->mass_, rb->unitInertia_ * rb->mass_);
    b->updateInertiaTensor();
    rb->bulletKinematic_ = kinematic;
    ApplyGravity(rb);
    ApplyDamping(rb);
    ApplyFactors(rb);
    ApplyCcd(rb);
    ApplySleeping(rb);
}

void PhysicsWorld::RefreshMass(Rigidbody* rb) {
    if (!rb->body_ || rb->bulletKinematic_) return;
    rb->body_->setMassProps(rb->mass_, rb->unitInertia_ * rb->mass_);
    rb->body_->updateInertiaTensor();
    ApplyGravity(rb);
}

void PhysicsWorld::ApplyDamping(Rigidbody* rb) {
    if (!rb->body_) return;
    float step = dampingStep_ > 0.0f ? dampingStep_ : app_.clock().fixedDeltaTime;
    rb->body_->setDamping(DampingFor(rb->drag_, step), DampingFor(rb->angularDrag_, step));
}

void PhysicsWorld::ApplyGravity(Rigidbody* rb) {
    if (!rb->body_) return;
    bool on = rb->useGravity_ && !rb->bulletKinematic_;
    rb->body_->setGravity(on ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::ApplyFactors(Rigidbody* rb) {
    if (!rb->body_) return;
    unsigned c = rb->constraints_;
    auto keep = [&](unsigned flag) { return (c & flag) ? 0.0f : 1.0f; };
    btVector3 linear(keep(kFreezePositionX), keep(kFreezePositionY), keep(kFreezePositionZ));
    btVector3 angular(keep(kFreezeRotationX), keep(kFreezeRotationY), keep(kFreezeRotationZ));
    btRigidBody* b = rb->body_.get();
    b->setLinearFactor(linear);
    b->setAngularFactor(angular);
    if (!rb->bulletKinematic_) {
        b->setLinearVelocity(b->getLinearVelocity() * linear);
        b->setAngularVelocity(b->getAngularVelocity() * angular);
    }
}

void PhysicsWorld::ApplyCcd(Rigidbody* rb) {
    if (!rb->body_) return;
    btRigidBody* b = rb->body_.get();
    if (rb->detectionMode_ == CollisionDetectionMode::Discrete || rb->bulletKinematic_ ||
        rb->solids_.empty()) {
        b->setCcdMotionThreshold(0.0f);
        b->setCcdSweptSphereRadius(0.0f);
        return;
    }
    btVector3 lo, hi;
    b->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    float r = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
    // Sweep only when a step moves the body further than half its thinnest extent.
    b->setCcdMotionThreshold(r * 0.5f);
    b->setCcdSweptSphereRadius(r * 0.9f);
}

void PhysicsWorld::ApplySleeping(Rigidbody* rb) {
    if (!rb->body_) return;
    btRigidBody* b = rb->body_.get();
    if (rb->bulletKinematic_ || rb->sleepThreshold_ <= 0.0f) {
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Mass-normalised energy e = v^2 / 2, so the speed threshold is sqrt(2 e).
        float speed = std::sqrt(2.0f * rb->sleepThreshold_);
        b->setSleepingThresholds(speed, speed);
        if (b->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
    }
}

void PhysicsWorld::UpdateLayerMasks(Rigidbody* rb) {
    std::uint32_t mask = 0;
    for (Collider* c : rb->solids_)
        if (c->shape_) mask |= 1u << c->cachedLayer_;
    rb->layerMask_ = mask;
    rb->collidesWith_ = layers_.MaskOfSet(mask);
}

void PhysicsWorld::ReenterBroadphase(Rigidbody* rb) {
    rb->rulesDirty_ = false;
    UpdateLayerMasks(rb);
    if (!rb->inWorld_) return;
    world_->removeRigidBody(rb->body_.get());
    world_->addRigidBody(rb->body_.get(), btBroadphaseProxy::DefaultFilter,
                         btBroadphaseProxy::AllFilter);
}

btTransform PhysicsWorld::TransformPose(const Transform* t) {
    // position() and rotation() in one walk up the hierarchy, with the same arithmetic.
    const Transform* chain[32];
    int depth = 0;
    for (const Transform* a = t->parent(); a && depth < 32; a = a->parent()) chain[depth++] = a;
    if (depth == 32) return ToBt(t->position(), t->rotation());
    Vector3 p = t->localPosition();
    for (int i = 0; i < depth; ++i)
        p = chain[i]->localRotation() * (chain[i]->localScale() * p) + chain[i]->localPosition();
    Quaternion q = depth > 0 ? chain[depth - 1]->localRotation() : t->localRotation();
    for (int i = depth - 2; i >= 0; --i) q = q * chain[i]->localRotation();
    if (depth > 0) q = q * t->localRotation();
    return ToBt(p, q);
}

void PhysicsWorld::WritePose(Rigidbody* rb, const btTransform& bodyPose) {
    btTransform pose = bodyPose * rb->principal_.inverse();
    Transform* t = rb->transform();
    t->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    rb->writtenPose_ = TransformPose(t);
}

void PhysicsWorld::RestoreInterpolated(Rigidbody* rb) {
    if (!rb->interpolated_) return;
    rb->interpolated_ = false;
    if (!rb->inWorld_ || rb->bulletKinematic_) return;
    // Unless code moved it meanwhile, the transform goes back to the simulated pose.
    if (SameTransform(TransformPose(rb->transform()), rb->writtenPose_))
        WritePose(rb, rb->body_->getWorldTransform());
}

void PhysicsWorld::SyncBodyPose(Rigidbody* rb, btTransform pose) {
    btRigidBody* b = rb->body_.get();
    bool teleport = rb->teleport_;
    rb->teleport_ = false;
    if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
        if (rb->hasMovePosition_) pose.setOrigin(ToBt(rb->movePosition_));
        if (rb->hasMoveRotation_) pose.setRotation(ToBt(rb->moveRotation_));
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        b->setWorldTransform(pose * rb->principal_);
        if (rb->bulletKinematic_) {
            rb->targetPose_ = pose;
            rb->kinematicMoved_ = true;
        } else {
            b->setInterpolationWorldTransform(pose * rb->principal_);
            rb->previousPose_ = rb->currentPose_ = pose * rb->principal_;
            b->activate();
        }
        posesChanged_ = true;
        return;
    }
    if (rb->bulletKinematic_) {
        if (!SameTransform(pose, rb->targetPose_) || teleport) {
            b->setWorldTransform(pose * rb->principal_);
            // A teleport carries no velocity: the motion starts from the new pose.
            if (teleport) b->setInterpolationWorldTransform(pose * rb->principal_);
            rb->targetPose_ = pose;
            posesChanged_ = true;
        }
    } else if (!SameTransform(pose, rb->writtenPose_)) {
        // Code moved the transform: the body jumps there and keeps its velocity.
        btTransform bodyPose = pose * rb->principal_;
        b->setWorldTransform(bodyPose);
        b->setInterpolationWorldTransform(bodyPose);
        rb->writtenPose_ = pose;
        rb->previousPose_ = rb->currentPose_ = bodyPose;
        b->activate();
        posesChanged_ = true;
    }
}

void PhysicsWorld::SyncAttached(Rigidbody* rb, const btTransform& pose) {
    // Where the body will be in this step, relative to where its transform is now.
    btTransform bodyFrame = rb->bulletKinematic_
                                ? rb->targetPose_
                                : rb->body_->getWorldTransform() * rb->principal_.inverse();
    btTransform shift = bodyFrame * pose.inverse();
    if (rb->compound_) {
        bool changed = false;
        btTransform inverse = pose.inverse();
        btTransform toPrincipal = rb->principal_.inverse();
        for (Collider* c : rb->solids_) {
            if (c->childIndex_ < 0) continue;
            btTransform rel = inverse * c->ShapeWorldPose();
            if (SameTransform(rel, c->relative_)) continue;
            c->relative_ = rel;
            rb->compound_->updateChildTransform(c->childIndex_, toPrincipal * rel, false);
            changed = true;
        }
        if (changed) {
            rb->compound_->recalculateLocalAabb();
            posesChanged_ = true;
        }
    }
    for (Collider* c : rb->triggers_) {
        if (!c->shape_) continue;
        if (!c->inWorld_) AddObject(c);
        if (!c->inWorld_) continue;
        btTransform world = shift * c->ShapeWorldPose();
        if (SameTransform(world, c->appliedPose_)) continue;
        c->object_->setWorldTransform(world);
        c->object_->setInterpolationWorldTransform(world);
        c->appliedPose_ = world;
        posesChanged_ = true;
    }
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::DestroyConstraint(Joint* j) {
    if (!j->constraint_) return;
    world_->removeConstraint(j->constraint_.get());
    if (j->bodyA_) std::erase(j->bodyA_->joints_, j);
    if (j->bodyB_) std::erase(j->bodyB_->joints_, j);
    j->constraint_.reset();
    j->bodyA_ = j->bodyB_ = nullptr;
}

void PhysicsWorld::BuildConstraint(Joint* j) {
    if (!j->isActiveAndEnabled()) return;
    Rigidbody* a = nullptr;
    for (auto& component : j->gameObject()->components())
        if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->world_ == this) a = rb;
    if (!a) {
        if (!j->missingBodyLogged_)
            Log::Error("Joint on '{}': needs an enabled Rigidbody on the same object",
                       j->gameObject()->name());
        j->missingBodyLogged_ = true;
        return;
    }
    Rigidbody* b = j->connectedBody_.Get();
    if (j->hadConnectedBody_ && !b) {
        j->dirty_ = false;  // its connected body is gone: the joint holds nothing any more
        return;
    }
    if (b == a) {
        Log::Error("Joint on '{}': cannot connect a body to itself", j->gameObject()->name());
        j->dirty_ = false;
        return;
    }
    if (!a->inWorld_ || (b && (b->world_ != this || !b->inWorld_))) return;  // waits
    if (!j->configured_) {
        const Transform* ta = a->transform();
        btTransform poseA = TransformPose(ta);
        Vector3 x = engine::Vec3::Normalized(j->axis_);
        Vector3 secondary = j->SecondaryAxis();
        Vector3 z = engine::Vec3::Normalized(secondary - x * glm::dot(secondary, x));
        if (engine::Vec3::SqrMagnitude(z) < 0.5f) {
            Vector3 any = std::fabs(x.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
            z = engine::Vec3::Normalized(any - x * glm::dot(any, x));
        }
        Vector3 y = glm::cross(z, x);
        btMatrix3x3 basis(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        j->localFrameA_ = btTransform(basis, ToBt(ta->lossyScale() * j->anchor_));
        btTransform world = poseA * j->localFrameA_;
        if (b) {
            btTransform poseB = TransformPose(b->transform());
            j->localFrameB_ = poseB.inverse() * world;
            Vector3 sb = b->transform()->lossyScale();
            if (j->autoConfigure_) {
                auto safe = [](float v, float s) { return s != 0.0f ? v / s : v; };
                Vector3 o = ToGlm(j->localFrameB_.getOrigin());
                j->connectedAnchor_ = {safe(o.x, sb.x), safe(o.y, sb.y), safe(o.z, sb.z)};
            } else {
                j->localFrameB_.setOrigin(ToBt(sb * j->connectedAnchor_));
            }
        } else {
            j->localFrameB_ = world;
            if (j->autoConfigure_)
                j->connectedAnchor_ = ToGlm(world.getOrigin());
            else
                j->localFrameB_.setOrigin(ToBt(j->connectedAnchor_));
        }
        j->configured_ = true;
    }
    btTransform frameA = a->principal_.inverse() * j->localFrameA_;
    btTransform frameB = b ? b->principal_.inverse() * j->localFrameB_ : j->localFrameB_;
    btRigidBody& bodyB = b ? *b->body_ : btTypedConstraint::getFixedBody();
    j->constraint_ = j->CreateConstraint(*a->body_, bodyB, frameA, frameB);
    j->dirty_ = false;
    if (!j->constraint_) return;
    world_->addConstraint(j->constraint_.get(), !j->enableCollision_);
    j->bodyA_ = a;
    j->bodyB_ = b;
    a->joints_.push_back(j);
    if (b) b->joints_.push_back(j);
    // Contacts made before the joint existed must not linger between the two bodies.
    if (!j->enableCollision_ && b && a->body_->getBroadphaseHandle())
        world_->getPairCache()->cleanProxyFromPairs(a->body_->getBroadphaseHandle(),
                                                    dispatcher_.get());
}

// ---------------------------------------------------------------- sync and step

void PhysicsWorld::SyncTransforms() {
    Sync();
    // A step leaves the broadphase boxes where the bodies were before it moved them.
    if (posesChanged_ || stepped_) world_->updateAabbs();
    posesChanged_ = stepped_ = false;
}

void PhysicsWorld::Sync() {
    if (resolvePending_) {
        resolvePending_ = false;
        for (std::size_t i = 0; i < colliders_.size(); ++i)
            if (colliders_[i]->needsResolve_) Resolve(colliders_[i]);
    }
    movedStatics_.clear();
    for (Collider* c : colliders_) {
        SyncCollider(c);
        if (!c->owner_ && c->transform()->hasChanged) movedStatics_.push_back(c->transform());
    }
    // Cleared after the loop: several colliders may share one transform.
    for (Transform* t : movedStatics_) t->hasChanged = false;

    for (Rigidbody* rb : bodies_) {
        RestoreInterpolated(rb);
        const Transform* own = rb->transform();
        const Vector3 ownScale = own->lossyScale();
        for (auto* list : {&rb->solids_, &rb->triggers_})
            for (Collider* c : *list) {
                const Transform* t = c->transform();
                if ((t == own ? ownScale : t->lossyScale()) != c->builtScale_)
                    c->shapeDirty_ = true;
            }
        for (Collider* c : rb->triggers_)
            if (c->shapeDirty_) RebuildShape(c);
        for (Collider* c : rb->solids_)
            if (c->shapeDirty_) rb->structureDirty_ = true;
        if (rb->structureDirty_)
            RebuildBody(rb);
        else if (rb->rulesDirty_)
            ReenterBroadphase(rb);
        if (!rb->inWorld_) continue;
        const btTransform pose = TransformPose(own);
        SyncBodyPose(rb, pose);
        if (rb->compound_ || !rb->triggers_.empty()) SyncAttached(rb, pose);
    }

    if (jointsDirty_) {
        jointsDirty_ = false;
        for (Joint* j : joints_) {
            if (j->dirty_) BuildConstraint(j);
            if (j->dirty_) jointsDirty_ = true;
        }
    }
}

void PhysicsWorld::ApplyForces(Rigidbody* rb, float step) {
    if (!rb->hasForces_) return;
    rb->hasForces_ = false;
    if (rb->Simulated() && !rb->bulletKinematic_) {
        float m = rb->mass_;
        Vector3 force =
            rb->force_ + rb->acceleration_ * m + (rb->impulse_ + rb->velocityChange_ * m) / step;
        Vector3 torque =
            rb->torque_ + rb->angularImpulse_ / step +
            rb->WorldInertiaTimes(rb->angularAcceleration_ + rb->angularVelocityChange_ / step);
        rb->body_->applyCentralForce(ToBt(force));
        rb->body_->applyTorque(ToBt(torque));
        rb->body_->activate();
    }
    rb->force_ = rb->impulse_ = rb->acceleration_ = rb->velocityChange_ = Vector3(0.0f);
    rb->torque_ = rb->angularImpulse_ = rb->angularAcceleration_ = rb->angularVelocityChange_ =
        Vector3(0.0f);
}

void PhysicsWorld::FixedStep(float step) {
    if (!(step > 0.0f)) return;
    if (step != dampingStep_) {
        dampingStep_ = step;
        for (Rigidbody* rb : bodies_) ApplyDamping(rb);
    }
    Sync();
    posesChanged_ = false;  // the step updates every moving box itself
    for (Rigidbody* rb : bodies_) ApplyForces(rb, step);
    for (Rigidbody* rb : dynamicOrder_) {
        if (!rb->inWorld_) continue;
        rb->preStepVelocity_ = ToGlm(rb->body_->getLinearVelocity());
        rb->previousPose_ = rb->body_->getWorldTransform();
    }
    world_->stepSimulation(step, 0);
    stepped_ = true;
    ++steps_;
    AfterStep();
    contacts_->AfterStep();
}

void PhysicsWorld::AfterStep() {
    // Parents first, so that writing a child's world pose is not undone by its parent's.
    for (Rigidbody* rb : dynamicOrder_) {
        int depth = 0;
        for (const Transform* t = rb->transform()->parent(); t; t = t->parent()) ++depth;
        rb->depth_ = depth;
    }
    std::stable_sort(dynamicOrder_.begin(), dynamicOrder_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    for (Rigidbody* rb : dynamicOrder_) {
        if (!rb->inWorld_) continue;
        btRigidBody* b = rb->body_.get();
        if (!IsFinite(b->getWorldTransform()) || !IsFinite(b->getLinearVelocity()) ||
            !IsFinite(b->getAngularVelocity())) {
            Log::Error(
                "Rigidbody '{}': the step gave a non-finite state; the body is put back "
                "at rest where it was",
                rb->gameObject()->name());
            b->setWorldTransform(rb->previousPose_);
            b->setInterpolationWorldTransform(rb->previousPose_);
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
        }
        btVector3 w = b->getAngularVelocity();
        float speed = w.length();
        if (speed > rb->maxAngularVelocity_ && speed > 0.0f)
            b->setAngularVelocity(w * (rb->maxAngularVelocity_ / speed));
        rb->currentPose_ = b->getWorldTransform();
        rb->hasStepped_ = true;
        WritePose(rb, rb->currentPose_);
    }
    for (Rigidbody* rb : bodies_) {
        if (!rb->kinematicMoved_) continue;
        rb->kinematicMoved_ = false;
        btTransform pose = rb->targetPose_;
        Transform* t = rb->transform();
        t->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        rb->targetPose_ = TransformPose(t);
    }
}

void PhysicsWorld::Update() {
    const engine::Clock& clock = app_.clock();
    if (!(clock.fixedDeltaTime > 0.0f)) return;
    float alpha = static_cast<float>(clock.fixedAccumulator / clock.fixedDeltaTime);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Rigidbody* rb : dynamicOrder_) {
        if (rb->interpolation_ == RigidbodyInterpolation::None || !rb->hasStepped_ || !rb->inWorld_)
            continue;
        // A transform moved by code since the step keeps that pose (it teleports next step).
        if (!SameTransform(TransformPose(rb->transform()), rb->writtenPose_)) continue;
        btTransform shown;
        if (rb->interpolation_ == RigidbodyInterpolation::Interpolate) {
            shown.setOrigin(
                rb->previousPose_.getOrigin().lerp(rb->currentPose_.getOrigin(), alpha));
            shown.setRotation(
                rb->previousPose_.getRotation().slerp(rb->currentPose_.getRotation(), alpha));
        } else {
            float ahead = alpha * clock.fixedDeltaTime;
            btTransformUtil::integrateTransform(rb->currentPose_, rb->body_->getLinearVelocity(),
                                                rb->body_->getAngularVelocity(), ahead, shown);
        }
        WritePose(rb, shown);
        rb->interpolated_ = true;
    }
}

// ---------------------------------------------------------------- rules

Collider* PhysicsWorld::ColliderOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

Collider* PhysicsWorld::ColliderOfSlot(int slot) const {
    return slot >= 0 && slot < static_cast<int>(slots_.size()) ? slots_[slot] : nullptr;
}

bool PhysicsWorld::PairAllowed(const Collider* a, const Collider* b) const {
    if (a == b) return false;
    if (a->owner_ && a->owner_ == b->owner_) return false;
    if (!layers_.Collide(a->cachedLayer_, b->cachedLayer_)) return false;
    auto kind = [](const Collider* c) {
        return !c->owner_ ? 0 : (c->owner_->bulletKinematic_ ? 1 : 2);
    };
    int ka = kind(a), kb = kind(b);
    // A trigger needs a rigidbody on one side; a collision needs a dynamic body.
    if (a->cachedTrigger_ || b->cachedTrigger_) return ka != 0 || kb != 0;
    return ka == 2 || kb == 2;
}

bool PhysicsWorld::ObjectsMayPair(const btCollisionObject* a, const btCollisionObject* b) const {
    const Collider* ca = ColliderObject(a);
    const Collider* cb = ColliderObject(b);
    const Rigidbody* ra = BodyObject(a);
    const Rigidbody* rb = BodyObject(b);
    if (ca && cb) return PairAllowed(ca, cb);
    if (ra && rb) {
        if (ra == rb || !(ra->collidesWith_ & rb->layerMask_)) return false;
        return !ra->bulletKinematic_ || !rb->bulletKinematic_;
    }
    const Rigidbody* body = ra ? ra : rb;
    const Collider* c = ca ? ca : cb;
    if (!body || !c) return false;
    if (c->owner_ == body || !((body->collidesWith_ >> c->cachedLayer_) & 1u)) return false;
    if (c->cachedTrigger_) return true;
    return !body->bulletKinematic_;  // c is a static solid
}

bool PhysicsWorld::QueryAccepts(const Collider* c, int layerMask,
                                QueryTriggerInteraction triggers) const {
    if (!((static_cast<std::uint32_t>(layerMask) >> c->cachedLayer_) & 1u)) return false;
    if (!c->cachedTrigger_) return true;
    if (triggers == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers_;
    return triggers == QueryTriggerInteraction::Collide;
}

// ---------------------------------------------------------------- queries

namespace {

constexpr float kLongestQuery = 100000.0f;  // metres; Bullet loses precision beyond

bool PrepareRay(Vector3 origin, Vector3& direction, float& maxDistance, const char* what) {
    if (!engine::Vec3::IsFinite(origin) || !engine::Vec3::IsFinite(direction) ||
        std::isnan(maxDistance)) {
        Log::Error("Physics: {} refused a non-finite ray", what);
        return false;
    }
    float length = engine::Vec3::Magnitude(direction);
    if (!(length > 1e-12f) || !(maxDistance > 0.0f)) return false;
    direction /= length;
    maxDistance = std::min(maxDistance, kLongestQuery);
    return true;
}

}  // namespace

// Resolves which collider of a Bullet object a query hit.
struct QueryHelper {
    static Collider* Hit(const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info) {
        if (const Collider* c = ColliderObject(o)) return const_cast<Collider*>(c);
        const Rigidbody* rb = BodyObject(o);
        if (!rb || rb->solids_.empty()) return nullptr;
        if (!rb->compound_) {
            for (Collider* c : rb->solids_)
                if (c->childIndex_ == 0) return c;
            return nullptr;
        }
        // For convex children Bullet reports the child index as the triangle index.
        int child = info ? info->m_triangleIndex : -1;
        Collider* concave = nullptr;
        for (Collider* c : rb->solids_) {
            if (c->childIndex_ < 0) continue;
            if (c->childIndex_ == child && !c->IsConcave()) return c;
            if (!concave && c->IsConcave()) concave = c;
        }
        return concave;
    }
    static bool ObjectMayHit(const PhysicsWorld& w, const btCollisionObject* o, int mask,
                             QueryTriggerInteraction q) {
        if (const Collider* c = ColliderObject(o)) return w.QueryAccepts(c, mask, q);
        if (const Rigidbody* rb = BodyObject(o))
            return (rb->layerMask_ & static_cast<std::uint32_t>(mask)) != 0;
        return false;
    }
};

namespace {

struct RayCollector final : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorld& w, btVector3 f, btVector3 t, int m, QueryTriggerInteraction q,
                 bool all)
        : world(w), from(f), to(t), mask(m), triggers(q), collectAll(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryHelper::ObjectMayHit(
            world, static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                             bool normalInWorldSpace) override {
        Collider* c = QueryHelper::Hit(r.m_collisionObject, r.m_localShapeInfo);
        if (!c || !world.QueryAccepts(c, mask, triggers)) return m_closestHitFraction;
        btVector3 normal =
            normalInWorldSpace
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        hit.point = ToGlm(from.lerp(to, r.m_hitFraction));
        hit.normal = engine::Vec3::Normalized(ToGlm(normal));
        hit.distance = (to - from).length() * r.m_hitFraction;
        hit.collider = c;
        m_collisionObject = r.m_collisionObject;
        if (collectAll) {
            hits.push_back(hit);
            return m_closestHitFraction;  // keep looking
        }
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
        m_closestHitFraction = r.m_hitFraction;
        hit.point = ToGlm(r.m_hitPointLocal);  // Bullet reports the point in world space here
        hit.normal = engine::Vec3::Normalized(ToGlm(normal));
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
        if (cp.getDistance() > 0.0f) return 0;
        const btCollisionObjectWrapper* other = w0->m_collisionObject == probe ? w1 : w0;
        Collider* c = WorldCallbacks::OfWrapper(other);
        if (!c) {
            btCollisionWorld::LocalShapeInfo info{other->m_partId, other->m_index};
            c = QueryHelper::Hit(other->m_collisionObject, &info);
        }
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

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    if (!PrepareRay(origin, direction, maxDistance, "Raycast")) return false;
    SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    RayCollector cb(*this, from, to, layerMask, triggers, false);
    world_->rayTest(from, to, cb);
    if (cb.hits.empty()) return false;
    if (hit) *hit = cb.hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    if (!PrepareRay(origin, direction, maxDistance, "RaycastAll")) return {};
    SyncTransforms();
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * maxDistance);
    RayCollector cb(*this, from, to, layerMask, triggers, true);
    world_->rayTest(from, to, cb);
    std::stable_sort(cb.hits.begin(), cb.hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return std::move(cb.hits);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        Log::Error("Physics: SphereCast refused radius {}", radius);
        return false;
    }
    if (!PrepareRay(origin, direction, maxDistance, "SphereCast")) return false;
    SyncTransforms();
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * maxDistance));
    SweepCollector cb(*this, maxDistance, layerMask, triggers);
    world_->convexSweepTest(&sphere, from, to, cb);
    if (!cb.found) return false;
    if (hit) *hit = cb.hit;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (!engine::Vec3::IsFinite(centre) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("Physics: OverlapSphere refused a non-finite centre or radius {}", radius);
        return {};
    }
    SyncTransforms();
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    OverlapCollector cb(*this, &probe, layerMask, triggers);
    world_->contactTest(&probe, cb);
    return std::move(cb.found);
}

}  // namespace fw::physics
