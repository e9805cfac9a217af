/*
 * Runs the simulation around one Bullet dynamics world and keeps the lists of registered
 * colliders, rigidbodies and joints. Registering mostly sets flags; the work they ask for is done
 * in Sync, which settles ownership first, then static colliders, then bodies, then joints, because
 * each stage relies on the one before. FixedStep calls Sync, hands over the gathered forces, steps
 * Bullet, and then lets the poses and the contacts read the result in that order. Static colliders
 * that have stopped changing are marked settled and skipped until a transform watch or the world
 * wakes them. The pair rules near the end decide which Bullet objects may meet at all, using the
 * layer and trigger values cached on the colliders.
 */
#include "platform/physics/physics_world.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/body_builder.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_tags.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_hooks.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joint.h"
#include "platform/physics/joint_builder.h"
#include "platform/physics/physics_queries.h"
#include "platform/physics/pose_sync.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_terrain_algorithm.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace fw::physics {

using engine::Log;
using engine::Transform;
using engine::Vector3;

// Bullet asks this when the boxes of two objects begin to overlap, and keeps the answer for as
// long as the pair lasts. A change to anything ObjectsMayPair reads therefore has no effect on
// existing pairs until the objects re-enter the broadphase.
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
    // A second world is reported but still built: the hooks and the watch handler installed at the
    // end of this constructor then point to the new one.
    if (ContactHooks::Installed())
        Log::Error("PhysicsWorld: a second physics world replaces the running one");
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    sphereTerrain_ = std::make_unique<SphereTerrainAlgorithm::CreateFunc>();
    terrainSphere_ = std::make_unique<SphereTerrainAlgorithm::CreateFunc>();
    // Bullet looks up an algorithm by the ordered pair of shape types, so the sphere and terrain
    // pair is registered both ways round. The swapped flag marks the creator whose first object is
    // the terrain.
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
    // Set before any object can be added, since pairs formed without the filter would not be
    // checked against the layers.
    filter_ = std::make_unique<Filter>(*this);
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    contacts_ = std::make_unique<ContactTracker>(*this);
    builder_ = std::make_unique<BodyBuilder>(*this);
    jointBuilder_ = std::make_unique<JointBuilder>(*this);
    poses_ = std::make_unique<PoseSync>(*this);
    queries_ = std::make_unique<PhysicsQueries>(*this);
    ContactHooks::Install(*this);
    // The watch handler is a plain static function without a world argument, so it finds its world
    // through this pointer.
    watching_ = this;
    engine::Transform::SetWatchHandler(&PhysicsWorld::WakeCollidersOf);
}

void PhysicsWorld::Wake(Collider* c) {
    // index_ has a meaning only in the world the collider is registered with, hence the test
    // before it is used.
    if (c->world_ == this) settled_[c->index_] = 0;
}

void PhysicsWorld::WakeCollidersOf(engine::Transform& t) {
    if (!watching_) return;  // watched by a world that is gone
    const auto at = watching_->watched_.find(&t);
    if (at == watching_->watched_.end()) return;
    // The list stays: a collider that moves every step settles again on the same transform.
    for (Collider* c : at->second) watching_->Wake(c);
}

// Marks the collider as skippable and arms the watch that will undo this. The list is searched
// first because a collider that was woken stays in it, and settling again must not add it twice.
void PhysicsWorld::Settle(Collider* c) {
    settled_[c->index_] = 1;
    engine::Transform* t = c->transform();
    std::vector<Collider*>& list = watched_[t];
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    t->Watch();
}

// Looks the list up by the collider's transform, so it has to run while the collider still has the
// transform it settled on. An emptied list is erased, which leaves no key for a transform that has
// no colliders here.
void PhysicsWorld::Unwatch(Collider* c) {
    const auto at = watched_.find(c->transform());
    if (at == watched_.end()) return;
    std::erase(at->second, c);
    if (at->second.empty()) watched_.erase(at);
}

PhysicsWorld::~PhysicsWorld() {
    // A newer world may have taken the watches over; in that case its pointer is left alone.
    if (watching_ == this) watching_ = nullptr;
    // Components still registered (never disabled) only lose their Bullet objects.
    for (Joint* j : joints_) {
        // Constraints go before the bodies, because a Bullet constraint refers to the bodies it
        // links.
        jointBuilder_->DestroyConstraint(j);
        j->world_ = nullptr;
    }
    for (Collider* c : colliders_) {
        builder_->RemoveObject(c);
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
    ContactHooks::Uninstall(*this);
    contacts_.reset();
    // The Bullet world goes first: it holds bare pointers to the filter, solver, broadphase,
    // dispatcher and configuration and still uses some of them while it is destroyed. The
    // dispatcher likewise goes before the two creators registered with it.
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
        builder_->ApplyGravity(rb);
        // Bullet does not integrate a sleeping body, so without this one at rest would ignore the
        // new gravity.
        if (rb->Simulated() && !rb->bulletKinematic_) rb->body_->activate();
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMatrix::IsValid(a) || !LayerMatrix::IsValid(b)) {
        Log::Error("Physics: IgnoreLayerCollision({}, {}): layers are 0..31", a, b);
        return;
    }
    // Nothing to do if the matrix already says so, which spares the costly re-entry below. For
    // example, ignore = true on a pair that does not collide compares false with false and
    // returns.
    if (layers_.Collide(a, b) == !ignore) return;
    layers_.SetCollide(a, b, !ignore);
    // Pairs are filtered when they form, so every object enters the broadphase again.
    for (Collider* c : colliders_) builder_->RemoveObject(c);
    // Sync acts on this flag with ReenterBroadphase, unless the body is due for a full rebuild. A
    // body's trigger that is out of the world is added back by PoseSync::SyncAttached.
    for (Rigidbody* rb : bodies_) rb->rulesDirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!LayerMatrix::IsValid(a) || !LayerMatrix::IsValid(b)) {
        Log::Error("Physics: GetIgnoreLayerCollision({}, {}): layers are 0..31", a, b);
        // An invalid layer is answered as "not ignored", after the log line.
        return false;
    }
    return !layers_.Collide(a, b);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider* c) {
    if (c->world_) return;
    c->world_ = this;
    // index_ is the place in both colliders_ and settled_, which must grow and shrink together.
    c->index_ = colliders_.size();
    colliders_.push_back(c);
    settled_.push_back(0);
    // A slot, unlike index_, does not change while the collider is registered, so a number stored
    // elsewhere keeps leading to the same collider. Freed slots are reused, the last freed first.
    if (freeSlots_.empty()) {
        c->slot_ = static_cast<int>(slots_.size());
        slots_.push_back(c);
    } else {
        c->slot_ = freeSlots_.back();
        freeSlots_.pop_back();
        slots_[c->slot_] = c;
    }
    c->owner_ = nullptr;
    // The pair and query rules read these cached copies, not the live values, so a change counts
    // only once the copies are renewed.
    c->cachedLayer_ = c->gameObject()->layer();
    c->cachedTrigger_ = c->isTrigger_;
    // Finding the owning body waits for the next Sync, when the other components enabled at the
    // same time are registered too.
    MarkResolve(c);
}

void PhysicsWorld::Unregister(Collider* c, bool deliver) {
    if (c->world_ != this) return;
    // Exits first, while the collider is still complete for the receivers.
    contacts_->EndContactsOf(c, deliver);
    // The exit callbacks run game code, which may already have unregistered this same collider;
    // going on would free its slot twice.
    if (c->world_ != this) return;
    builder_->Detach(c);
    builder_->RemoveObject(c);
    Unwatch(c);
    // Until the slot is reused, ColliderOfSlot gives null for it.
    slots_[c->slot_] = nullptr;
    freeSlots_.push_back(c->slot_);
    c->slot_ = -1;
    // Removes by moving the last entry into the gap, along with its settled mark. With four
    // colliders and index 1 leaving, the one at 3 moves to 1 and takes index_ 1. If the collider
    // is itself the last, the copies change nothing and the pops remove it.
    Collider* last = colliders_.back();
    colliders_[c->index_] = last;
    settled_[c->index_] = settled_.back();
    last->index_ = c->index_;
    colliders_.pop_back();
    settled_.pop_back();
    c->world_ = nullptr;
    c->needsResolve_ = true;
}

void PhysicsWorld::MarkResolve(Collider* c) {
    // The flag on the collider says which one to resolve, and resolvePending_ spares Sync the
    // search when there is none. The wake is needed because Sync passes over settled colliders,
    // and this one may get another owner.
    c->needsResolve_ = true;
    resolvePending_ = true;
    Wake(c);
}

void PhysicsWorld::Register(Rigidbody* rb) {
    if (rb->world_) return;
    rb->world_ = this;
    rb->index_ = bodies_.size();
    bodies_.push_back(rb);
    // Makes the next Sync build the body through RebuildBody.
    rb->structureDirty_ = true;
    // Keeps WriteInterpolated away from the body until a step has given it two poses to blend.
    rb->hasStepped_ = false;
    // Colliders below may belong to this body now.
    for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>())
        if (c->world_ == this) MarkResolve(c);
}

void PhysicsWorld::Unregister(Rigidbody* rb) {
    if (rb->world_ != this) return;
    // The velocities live in the Bullet body while it is simulated, so they are copied back before
    // it is destroyed.
    if (rb->body_ && rb->inWorld_ && !rb->bulletKinematic_) {
        rb->velocity_ = ToGlm(rb->body_->getLinearVelocity());
        rb->angularVelocity_ = ToGlm(rb->body_->getAngularVelocity());
    }
    builder_->RemoveBody(rb);
    for (Collider* c : rb->triggers_) builder_->RemoveObject(c);
    for (auto* list : {&rb->solids_, &rb->triggers_})
        for (Collider* c : *list) {
            // The colliders stay registered without an owner. The next Sync resolves them again.
            c->owner_ = nullptr;
            c->childIndex_ = -1;
            MarkResolve(c);
        }
    rb->solids_.clear();
    rb->triggers_.clear();
    // The Bullet body holds a bare pointer to its shape, so it is given the empty one before the
    // compound is freed.
    if (rb->body_) rb->body_->setCollisionShape(rb->empty_.get());
    rb->compound_.reset();
    rb->body_.reset();
    // The same removal by swapping as for colliders. dynamicOrder_ is erased in place instead,
    // because its order matters.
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
    // The constraint is taken apart while the joint is still registered, before the last joint
    // takes its place in the list.
    jointBuilder_->DestroyConstraint(j);
    Joint* last = joints_.back();
    joints_[j->index_] = last;
    last->index_ = j->index_;
    joints_.pop_back();
    j->world_ = nullptr;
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
        // Cleared before the loop, so that a request made while resolving is kept for the next
        // Sync instead of being lost.
        resolvePending_ = false;
        for (std::size_t i = 0; i < colliders_.size(); ++i)
            if (colliders_[i]->needsResolve_) builder_->Resolve(colliders_[i]);
    }
    movedStatics_.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (settled_[i]) continue;
        Collider* c = colliders_[i];
        builder_->SyncCollider(c);
        // Only colliders without a body are noted here; the transforms of the others are compared
        // in the body loop below.
        if (!c->owner_ && c->transform()->hasChanged) movedStatics_.push_back(c->transform());
    }
    // Cleared after the loop: several colliders may share one transform.
    for (Transform* t : movedStatics_) t->hasChanged = false;
    // A static collider left as it is now would do nothing in the next sync either; it is
    // passed over until its transform reports a change (the watch) or the world wakes it.
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (settled_[i]) continue;
        Collider* c = colliders_[i];
        // Anything still pending keeps a collider unsettled, and so does having a content version:
        // such a collider is synced every time.
        if (c->owner_ || !c->inWorld_ || c->shapeDirty_ || c->needsResolve_ ||
            c->HasContentVersion() || c->transform()->hasChanged)
            continue;
        Settle(c);
    }

    for (Rigidbody* rb : bodies_) {
        // Comes first: the transform may show a blended pose, and comparing that with the
        // simulated one would look like a move made by code.
        poses_->RestoreInterpolated(rb);
        const Transform* own = rb->transform();
        // Taken once per body, as colliders on the body's own object share this scale. Shapes are
        // built with the scale in them, so any difference calls for a new shape.
        const Vector3 ownScale = own->lossyScale();
        for (auto* list : {&rb->solids_, &rb->triggers_})
            for (Collider* c : *list) {
                const Transform* t = c->transform();
                if ((t == own ? ownScale : t->lossyScale()) != c->builtScale_)
                    c->shapeDirty_ = true;
            }
        // A trigger has a Bullet object of its own and can have its shape replaced alone. A solid
        // is part of the body's shape, so a dirty one rebuilds the whole body.
        for (Collider* c : rb->triggers_)
            if (c->shapeDirty_) builder_->RebuildShape(c);
        for (Collider* c : rb->solids_)
            if (c->shapeDirty_) rb->structureDirty_ = true;
        if (rb->structureDirty_)
            builder_->RebuildBody(rb);
        else if (rb->rulesDirty_)
            builder_->ReenterBroadphase(rb);
        if (!rb->inWorld_) continue;
        // A body whose transform nothing has changed since its pose was last compared, with
        // no move asked and nothing attached to carry, would compare the same pose again.
        const bool attached = rb->compound_ || !rb->triggers_.empty();
        if (!attached && own->changeStamp() == rb->syncedStamp_ && !rb->teleport_ &&
            !rb->hasMovePosition_ && !rb->hasMoveRotation_)
            continue;
        const btTransform pose = PoseSync::TransformPose(own);
        // Must come before SyncAttached, which reads the target or world pose that this call sets.
        poses_->SyncBodyPose(rb, pose);
        if (attached) poses_->SyncAttached(rb, pose);
    }

    // Joints come last because their constraints need the bodies brought up to date above. One
    // that is still dirty after the attempt raises the flag again and is tried in the next Sync.
    if (jointsDirty_) {
        jointsDirty_ = false;
        for (Joint* j : joints_) {
            if (j->dirty_) jointBuilder_->BuildConstraint(j);
            if (j->dirty_) jointsDirty_ = true;
        }
    }
}

void PhysicsWorld::ApplyForces(Rigidbody* rb, float step) {
    if (!rb->hasForces_) return;
    rb->hasForces_ = false;
    if (rb->Simulated() && !rb->bulletKinematic_) {
        float m = rb->mass_;
        // Bullet multiplies a force by the step, so the instant changes are divided by it. With
        // mass 2, a velocity change of 3 and a step of 0.02, the force is 3 * 2 / 0.02 = 300, and
        // 300 / 2 * 0.02 gives back 3.
        Vector3 force =
            rb->force_ + rb->acceleration_ * m + (rb->impulse_ + rb->velocityChange_ * m) / step;
        Vector3 torque =
            rb->torque_ + rb->angularImpulse_ / step +
            rb->WorldInertiaTimes(rb->angularAcceleration_ + rb->angularVelocityChange_ / step);
        rb->body_->applyCentralForce(ToBt(force));
        rb->body_->applyTorque(ToBt(torque));
        // Adding a force does not wake a sleeping Bullet body.
        rb->body_->activate();
    }
    // Cleared for every body that had forces, so what a kinematic or absent body gathered is
    // dropped and not saved for later.
    rb->force_ = rb->impulse_ = rb->acceleration_ = rb->velocityChange_ = Vector3(0.0f);
    rb->torque_ = rb->angularImpulse_ = rb->angularAcceleration_ = rb->angularVelocityChange_ =
        Vector3(0.0f);
}

void PhysicsWorld::FixedStep(float step) {
    // Written as a negation so that NaN is refused along with zero and negative steps; ApplyForces
    // divides by the step.
    if (!(step > 0.0f)) return;
    builder_->SetDampingStep(step);
    Sync();
    posesChanged_ = false;  // the step updates every moving box itself
    // After Sync, which may have replaced the Bullet body the forces go to.
    for (Rigidbody* rb : bodies_) ApplyForces(rb, step);
    for (Rigidbody* rb : dynamicOrder_) {
        if (!rb->inWorld_) continue;
        // The pose is where interpolation starts from, and where AfterStep puts the body back if
        // the step gives a non-finite result.
        rb->preStepVelocity_ = ToGlm(rb->body_->getLinearVelocity());
        rb->previousPose_ = rb->body_->getWorldTransform();
    }
    // With 0 substeps Bullet advances by exactly this step and keeps no time accumulator of its
    // own; the player loop does that.
    world_->stepSimulation(step, 0);
    stepped_ = true;
    ++steps_;
    // Poses go first, so the contact callbacks see transforms already moved by this step.
    poses_->AfterStep();
    contacts_->AfterStep();
}

void PhysicsWorld::Update() {
    poses_->WriteInterpolated();
}

// ---------------------------------------------------------------- rules

Collider* PhysicsWorld::ColliderOfSlot(int slot) const {
    return slot >= 0 && slot < static_cast<int>(slots_.size()) ? slots_[slot] : nullptr;
}

// Two solids where neither is dynamic never touch: static against kinematic gives 0 and 1 and is
// refused. If either is a trigger, the same pair is allowed, because one side has a body.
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
    const Collider* ca = BulletTags::ColliderOf(a);
    const Collider* cb = BulletTags::ColliderOf(b);
    const Rigidbody* ra = BulletTags::BodyOf(a);
    const Rigidbody* rb = BulletTags::BodyOf(b);
    // An object tagged with a collider stands for that one alone, so the exact rule applies.
    if (ca && cb) return PairAllowed(ca, cb);
    if (ra && rb) {
        // One shared bit is enough for two bodies to pair, although each may hold solids on
        // several layers. Passing here therefore does not mean that each pair of their colliders
        // may touch.
        if (ra == rb || !(ra->collidesWith_ & rb->layerMask_)) return false;
        return !ra->bulletKinematic_ || !rb->bulletKinematic_;
    }
    const Rigidbody* body = ra ? ra : rb;
    const Collider* c = ca ? ca : cb;
    // An object carrying neither tag pairs with nothing.
    if (!body || !c) return false;
    // Also keeps a body apart from its own triggers.
    if (c->owner_ == body || !((body->collidesWith_ >> c->cachedLayer_) & 1u)) return false;
    if (c->cachedTrigger_) return true;
    return !body->bulletKinematic_;  // c is a static solid
}

bool PhysicsWorld::QueryAccepts(const Collider* c, int layerMask,
                                QueryTriggerInteraction triggers) const {
    // Bit n stands for layer n: mask 5 accepts layers 0 and 2 and refuses layer 1. The cast makes
    // a negative mask such as -1, all layers, shift as plain bits.
    if (!((static_cast<std::uint32_t>(layerMask) >> c->cachedLayer_) & 1u)) return false;
    if (!c->cachedTrigger_) return true;
    if (triggers == QueryTriggerInteraction::UseGlobal) return queriesHitTriggers_;
    return triggers == QueryTriggerInteraction::Collide;
}

// ---------------------------------------------------------------- queries

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers) {
    // The query methods forward their arguments unchecked, a null hit included.
    return queries_->Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    return queries_->RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    return queries_->SphereCast(origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 centre, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    return queries_->OverlapSphere(centre, radius, layerMask, triggers);
}

}  // namespace fw::physics
