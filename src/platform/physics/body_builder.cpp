/*
 * Turns colliders and rigidbodies into Bullet objects and keeps them up to date. A solid collider
 * with an owner becomes part of that body's shape, while triggers and colliders without an owner
 * get a collision object of their own. Changes to a body's solids take it out of the world and set
 * structureDirty_, and RebuildBody later makes the shape, mass frame and settings anew and puts it
 * back. Bullet holds raw pointers to shapes that the colliders and bodies own, so an object leaves
 * the world or lets go of its shape before that shape is replaced.
 */
#include "platform/physics/body_builder.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_tags.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/joint_builder.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/pose_sync.h"
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace fw::physics {

using engine::Log;
using engine::Transform;
using engine::Vector3;

// With drag 1 and a step of 0.02, keep is 0.98 and d is 1 - 0.98^50, about 0.636; Bullet's (1 -
// d)^0.02 then gives 0.98 again. The step must be above zero, as it is divided by. Drag that would
// use up all speed within one step returns 1, a full stop.
float BodyBuilder::DampingFor(float drag, float step) {
    // Bullet scales velocities by (1 - d)^step; pick d so that this equals 1 - drag * step.
    float keep = std::max(0.0f, 1.0f - drag * step);
    if (keep <= 0.0f) return 1.0f;
    return 1.0f - std::pow(keep, 1.0f / step);
}

// Damping values depend on the step length, so a new step means working them out again for every
// body.
void BodyBuilder::SetDampingStep(float step) {
    if (step == dampingStep_) return;
    dampingStep_ = step;
    for (Rigidbody* rb : world_.bodies_) ApplyDamping(rb);
}

// ---------------------------------------------------------------- attachment

Rigidbody* BodyBuilder::FindOwner(const Collider* c) const {
    // The search starts at the collider's own object and climbs, so the nearest rigidbody wins.
    // Bodies that do not belong to this world are passed over.
    for (const Transform* t = c->transform(); t; t = t->parent())
        for (auto& component : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->world_ == &world_)
                return rb;
    return nullptr;
}

void BodyBuilder::Resolve(Collider* c) {
    c->needsResolve_ = false;
    Rigidbody* owner = FindOwner(c);
    if (owner == c->owner_) return;
    // Detach needs the old owner_, so it runs before the new one is set. RemoveObject then covers
    // a collider that was static and had its own object in the world.
    Detach(c);
    RemoveObject(c);
    c->owner_ = owner;
    if (!owner) return;  // static: enters the world in SyncCollider
    // A trigger is no part of the body's shape, so only a solid collider calls for a rebuild.
    if (c->cachedTrigger_) {
        owner->triggers_.push_back(c);
    } else {
        owner->solids_.push_back(c);
        owner->structureDirty_ = true;
    }
    // A concave shape may need its convex stand-in now.
    if (c->IsConcave()) c->shapeDirty_ = true;
}

void BodyBuilder::Detach(Collider* c) {
    Rigidbody* rb = c->owner_;
    if (!rb) return;
    // A listed trigger can leave without disturbing the body. Otherwise the compound may still
    // point at this collider's shape, so the body comes out of the world and drops its shape, to
    // be rebuilt later.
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

void BodyBuilder::RemoveObject(Collider* c) {
    if (c->inWorld_) world_.bulletWorld().removeCollisionObject(c->object_.get());
    c->inWorld_ = false;
    world_.Wake(c);
}

void BodyBuilder::AddObject(Collider* c) {
    if (!c->shape_) return;
    // The object is kept when it leaves the world and used again, so everything that may have
    // changed since is written anew below.
    if (!c->object_) c->object_ = std::make_unique<btCollisionObject>();
    btCollisionObject* o = c->object_.get();
    o->setCollisionShape(c->shape_.get());
    BulletTags::TagCollider(*o, c);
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
    // Remembered so that SyncCollider can tell a real move from a transform that was only touched.
    c->appliedPose_ = pose;
    world_.bulletWorld().addCollisionObject(o, btBroadphaseProxy::DefaultFilter,
                                            btBroadphaseProxy::AllFilter);
    c->inWorld_ = true;
    world_.posesChanged_ = true;
}

bool BodyBuilder::RebuildShape(Collider* c) {
    c->shapeDirty_ = false;
    Vector3 scale = c->transform()->lossyScale();
    Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    // Bullet's concave triangle meshes are not meant for moving dynamic bodies, so only a solid on
    // a dynamic body gets the hull. Static, kinematic and trigger colliders keep their exact
    // shape.
    bool standIn = c->IsConcave() && c->owner_ && !c->cachedTrigger_ && !c->owner_->isKinematic_;
    std::unique_ptr<btCollisionShape> shape =
        standIn ? c->BuildConvexShape(absScale) : c->BuildShape(absScale);
    if (standIn && !c->convexStandIn_)
        Log::Warning(
            "Collider on '{}': a concave collider cannot move freely; its convex hull "
            "stands in while its rigidbody is dynamic",
            c->gameObject()->name());
    c->convexStandIn_ = standIn;
    if (shape) BulletTags::TagShape(*shape, c);
    // The signed scale is stored, since later checks compare it directly with lossyScale(); the
    // shape itself is built from the absolute values.
    c->builtScale_ = scale;
    c->builtVersion_ = c->ContentVersion();
    if (c->owner_ && !c->cachedTrigger_) {
        Rigidbody* rb = c->owner_;
        // The body must leave the world and let go of the compound before the assignment below
        // destroys the old shape.
        RemoveBody(rb);
        DropShape(rb);
        rb->structureDirty_ = true;
        c->shape_ = std::move(shape);
    } else {
        // The collision object still points at the old shape, so it leaves the world first;
        // AddObject hands it the new one.
        RemoveObject(c);
        c->shape_ = std::move(shape);
    }
    return c->shape_ != nullptr;
}

// Layer and trigger changes are settled first, because they decide which object the collider
// belongs to and which shape it needs. Only then is the shape rebuilt and, for a collider without
// an owner, the object inserted or moved.
void BodyBuilder::SyncCollider(Collider* c) {
    engine::GameObject* go = c->gameObject();
    Transform* t = go->transform();
    int layer = go->layer();
    if (layer != c->cachedLayer_) {
        c->cachedLayer_ = layer;
        // A solid's layer only counts in its body's masks, so the body need not be rebuilt for it.
        if (c->owner_ && !c->cachedTrigger_)
            c->owner_->rulesDirty_ = true;
        else
            RemoveObject(c);  // enters the broadphase again below
    }
    if (c->isTrigger_ != c->cachedTrigger_) {
        bool wasTrigger = c->cachedTrigger_;
        if (Rigidbody* rb = c->owner_) {
            // cachedTrigger_ still holds the old kind here, which picks the list the collider is
            // actually in. It is updated before the push_back, which picks the new list.
            std::erase(wasTrigger ? rb->triggers_ : rb->solids_, c);
            if (wasTrigger) RemoveObject(c);
            c->cachedTrigger_ = c->isTrigger_;
            (c->cachedTrigger_ ? rb->triggers_ : rb->solids_).push_back(c);
            RemoveBody(rb);
            DropShape(rb);
            rb->structureDirty_ = true;
            c->childIndex_ = -1;
            // A concave collider may need its hull as a solid but its exact shape as a trigger.
            if (c->IsConcave()) c->shapeDirty_ = true;
        } else {
            c->cachedTrigger_ = c->isTrigger_;
            RemoveObject(c);
        }
    }
    if (c->ContentVersion() != c->builtVersion_) c->shapeDirty_ = true;
    if (!c->owner_) {
        // Scale and pose are worked out only for a transform that was touched or a collider not
        // yet in the world. For a solid on a body, RebuildBody checks the scale instead.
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
                // Refreshes the bounds at once, so that a ray cast before the next step finds the
                // collider in its new place.
                world_.bulletWorld().updateSingleAabb(c->object_.get());
                c->appliedPose_ = pose;
                world_.posesChanged_ = true;
            }
        }
    } else if (c->shapeDirty_) {
        RebuildShape(c);
    }
}

// ---------------------------------------------------------------- bodies

void BodyBuilder::RemoveBody(Rigidbody* rb) {
    // Bullet constraints refer to their bodies, so they go before the body does and are marked to
    // be made again. Looping over a copy keeps the walk valid even if destroying a constraint
    // changes rb->joints_.
    for (Joint* j : std::vector<Joint*>(rb->joints_)) {
        world_.jointBuilder_->DestroyConstraint(j);
        j->dirty_ = true;
        world_.jointsDirty_ = true;
    }
    if (rb->inWorld_) world_.bulletWorld().removeRigidBody(rb->body_.get());
    rb->inWorld_ = false;
}

void BodyBuilder::DropShape(Rigidbody* rb) {
    // Until the rebuild, the body must not point at shapes that may go away.
    if (rb->body_) rb->body_->setCollisionShape(rb->empty_.get());
    rb->compound_.reset();
}

void BodyBuilder::RebuildBody(Rigidbody* rb) {
    rb->structureDirty_ = false;
    RemoveBody(rb);
    bool kinematic = rb->isKinematic_;
    // Read now, because ApplyBodySettings overwrites bulletKinematic_ further down.
    bool wasKinematic = rb->bulletKinematic_;
    bool created = false;
    // The Bullet body is created once and kept through rebuilds, so its velocity survives a change
    // of colliders.
    if (!rb->body_) {
        btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, rb->empty_.get());
        rb->body_ = std::make_unique<btRigidBody>(info);
        BulletTags::TagBody(*rb->body_, rb);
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
            // RebuildShape marks the body dirty again; this rebuild already takes in the new
            // shape, so the flag is cleared to avoid a second one.
            rb->structureDirty_ = false;
        }
    }

    btTransform pose = PoseSync::TransformPose(rb->transform());
    // Shapes are placed relative to the rigidbody's transform, so the result does not depend on
    // where the body stands.
    btTransform inverse = pose.inverse();
    std::vector<Collider*> usable;
    std::vector<btTransform> relative;
    for (Collider* c : rb->solids_) {
        c->childIndex_ = -1;
        // A collider without a shape stays in solids_ but keeps childIndex_ at -1 and adds no
        // mass.
        if (!c->shape_) continue;
        usable.push_back(c);
        relative.push_back(inverse * c->ShapeWorldPose());
        c->relative_ = relative.back();
    }

    std::unique_ptr<btCompoundShape> compound;
    btCollisionShape* shape = rb->empty_.get();
    btTransform principal = btTransform::getIdentity();
    btVector3 unitInertia(0.1f, 0.1f, 0.1f);  // a 0.5 m ball, for a body without solid colliders
    // A single collider on the body's own object, with no custom centre of mass, needs no
    // compound. Its shape's frame simply becomes the body's frame.
    bool direct = usable.size() == 1 && usable[0]->gameObject() == rb->gameObject() &&
                  !rb->customCenterOfMass_;
    if (direct) {
        shape = usable[0]->shape_.get();
        principal = relative[0];
        usable[0]->childIndex_ = 0;
        // Inertia is computed for a mass of 1, so that it can be scaled by the real mass later.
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
        // Turns volumes into shares that sum to 1: volumes 3 and 1 become 0.75 and 0.25. If no
        // collider has volume, all get equal shares.
        for (auto& m : masses)
            m = total > 0.0f ? m / total : 1.0f / static_cast<float>(masses.size());
        // Yields the frame at the centre of mass along the principal axes, in which the inertia is
        // a plain diagonal. With shares summing to 1, that inertia is per kilogram.
        compound->calculatePrincipalAxisTransform(masses.data(), principal, unitInertia);
        if (rb->customCenterOfMass_) {
            Vector3 s = rb->transform()->lossyScale();
            // Only the origin moves to the custom centre; the axes and the inertia stay as
            // computed from the volumes.
            principal.setOrigin(ToBt(s * rb->centerOfMass_));
        }
        // Bullet takes a body's origin as its centre of mass, so the children are moved into the
        // principal frame. A child at x = 2 with the centre at x = 0.5 ends up at 1.5. The bounds
        // are recalculated only with the last child.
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
    // Bullet reads an inertia of zero as an axis that cannot turn, so a tiny floor is set. The
    // negated test catches NaN as well.
    for (int axis = 0; axis < 3; ++axis)
        if (!(unitInertia[axis] > 1e-9f)) unitInertia[axis] = 1e-9f;

    rb->principal_ = principal;
    rb->unitInertia_ = unitInertia;
    // Shape and unit inertia must be in place before ApplyBodySettings, which takes the mass
    // properties from the one and the sweep size from the other.
    body->setCollisionShape(shape);
    rb->compound_ = std::move(compound);
    ApplyBodySettings(rb);
    UpdateLayerMasks(rb);

    // The Bullet body sits at the centre of mass, not at the transform: with the transform at x =
    // 10 and an unrotated centre at 0.5, it stands at 10.5.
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
    // writtenPose_ and targetPose_ are in the transform's frame, previousPose_ and currentPose_ in
    // the body's. Setting the last two equal leaves no motion to blend across the rebuild.
    rb->writtenPose_ = pose;
    rb->targetPose_ = pose;
    rb->syncedStamp_ = Rigidbody::kNoStamp;
    rb->previousPose_ = bodyPose;
    rb->currentPose_ = bodyPose;
    rb->interpolated_ = false;
    rb->hasStepped_ = false;
    // Bullet looks at the flags and the shape when a body is added, so this comes after all
    // settings.
    world_.bulletWorld().addRigidBody(body, btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
    rb->inWorld_ = true;
    rb->rulesDirty_ = false;
    // Erasing first keeps a dynamic body in the list once, at its end; a kinematic one is left
    // out.
    std::erase(world_.dynamicOrder_, rb);
    if (!kinematic) world_.dynamicOrder_.push_back(rb);
    for (Collider* c : rb->triggers_) RemoveObject(c);  // re-added with the body's state
    world_.posesChanged_ = true;
    world_.jointsDirty_ = true;
}

void BodyBuilder::ApplyBodySettings(Rigidbody* rb) {
    btRigidBody* b = rb->body_.get();
    bool kinematic = rb->isKinematic_;
    // Both motion flags are cleared first, so that a body turned from kinematic to dynamic does
    // not keep the old one.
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
    // Set before the calls below, which read it to treat kinematic bodies differently.
    rb->bulletKinematic_ = kinematic;
    ApplyGravity(rb);
    ApplyDamping(rb);
    ApplyFactors(rb);
    ApplyCcd(rb);
    ApplySleeping(rb);
}

// Scales the stored per-kilogram inertia, so a new mass needs no rebuild: 0.1 per kilogram at mass
// 4 gives 0.4. Gravity is given again because Bullet keeps it as a force, which depends on the
// mass. A kinematic body keeps its mass of zero.
void BodyBuilder::RefreshMass(Rigidbody* rb) {
    if (!rb->body_ || rb->bulletKinematic_) return;
    rb->body_->setMassProps(rb->mass_, rb->unitInertia_ * rb->mass_);
    rb->body_->updateInertiaTensor();
    ApplyGravity(rb);
}

void BodyBuilder::ApplyDamping(Rigidbody* rb) {
    if (!rb->body_) return;
    // Until a positive damping step has been set, the clock's fixed step is used.
    float step = dampingStep_ > 0.0f ? dampingStep_ : world_.app_.clock().fixedDeltaTime;
    rb->body_->setDamping(DampingFor(rb->drag_, step), DampingFor(rb->angularDrag_, step));
}

void BodyBuilder::ApplyGravity(Rigidbody* rb) {
    if (!rb->body_) return;
    bool on = rb->useGravity_ && !rb->bulletKinematic_;
    rb->body_->setGravity(on ? ToBt(world_.gravity_) : btVector3(0, 0, 0));
}

void BodyBuilder::ApplyFactors(Rigidbody* rb) {
    if (!rb->body_) return;
    unsigned c = rb->constraints_;
    auto keep = [&](unsigned flag) { return (c & flag) ? 0.0f : 1.0f; };
    btVector3 linear(keep(kFreezePositionX), keep(kFreezePositionY), keep(kFreezePositionZ));
    btVector3 angular(keep(kFreezeRotationX), keep(kFreezeRotationY), keep(kFreezeRotationZ));
    btRigidBody* b = rb->body_.get();
    b->setLinearFactor(linear);
    b->setAngularFactor(angular);
    // A factor of 0 blocks new pushes along an axis but leaves the speed already there, so that is
    // removed as well.
    if (!rb->bulletKinematic_) {
        b->setLinearVelocity(b->getLinearVelocity() * linear);
        b->setAngularVelocity(b->getAngularVelocity() * angular);
    }
}

void BodyBuilder::ApplyCcd(Rigidbody* rb) {
    if (!rb->body_) return;
    btRigidBody* b = rb->body_.get();
    // A threshold of 0 turns Bullet's sweep off.
    if (rb->detectionMode_ == CollisionDetectionMode::Discrete || rb->bulletKinematic_ ||
        rb->solids_.empty()) {
        b->setCcdMotionThreshold(0.0f);
        b->setCcdSweptSphereRadius(0.0f);
        return;
    }
    btVector3 lo, hi;
    b->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    // Bounds of 1 by 0.4 by 2 give r = 0.2, so a threshold of 0.1 and a sphere of 0.18 that fits
    // inside the body. The floor of 0.01 keeps a flat shape from ending with a threshold of 0.
    float r = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
    // Sweep only when a step moves the body further than half its thinnest extent.
    b->setCcdMotionThreshold(r * 0.5f);
    b->setCcdSweptSphereRadius(r * 0.9f);
}

void BodyBuilder::ApplySleeping(Rigidbody* rb) {
    if (!rb->body_) return;
    btRigidBody* b = rb->body_.get();
    if (rb->bulletKinematic_ || rb->sleepThreshold_ <= 0.0f) {
        b->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Mass-normalised energy: e = v^2 / 2 for the motion, e = w^2 k / 2 for the spin, k
        // being the inertia per kilogram (the mean of the principal axes). A thin limb thus
        // may tremble about its axis and still rest, as a heavy wheel spinning may not.
        const float e2 = 2.0f * rb->sleepThreshold_;
        const btVector3& k = rb->unitInertia_;
        const float perKg = (k.x() + k.y() + k.z()) / 3.0f;
        // A threshold of 0.005 gives e2 = 0.01, so the body may rest below a speed of 0.1; with
        // 0.1 of inertia per kilogram the spin limit is about 0.32 radians per second.
        b->setSleepingThresholds(std::sqrt(e2), std::sqrt(e2 / std::max(perKg, 1e-6f)));
        // Bullet's ordinary state change will not leave DISABLE_DEACTIVATION, hence the forced
        // one. A body in another state, asleep perhaps, is left as it is.
        if (b->getActivationState() == DISABLE_DEACTIVATION) b->forceActivationState(ACTIVE_TAG);
    }
}

void BodyBuilder::UpdateLayerMasks(Rigidbody* rb) {
    std::uint32_t mask = 0;
    // One bit per layer in use: solids on layers 0 and 3 give a mask of 9. Layers must lie in 0 to
    // 31 for the shift to be valid.
    for (Collider* c : rb->solids_)
        if (c->shape_) mask |= 1u << c->cachedLayer_;
    rb->layerMask_ = mask;
    rb->collidesWith_ = world_.layers_.MaskOfSet(mask);
}

// Taking the body out and adding it again makes Bullet drop its old overlapping pairs and find
// them afresh under the new masks. Shape, mass and joints stay as they are, which makes this
// lighter than RebuildBody. A body outside the world only gets its masks updated.
void BodyBuilder::ReenterBroadphase(Rigidbody* rb) {
    rb->rulesDirty_ = false;
    UpdateLayerMasks(rb);
    if (!rb->inWorld_) return;
    world_.bulletWorld().removeRigidBody(rb->body_.get());
    world_.bulletWorld().addRigidBody(rb->body_.get(), btBroadphaseProxy::DefaultFilter,
                                      btBroadphaseProxy::AllFilter);
}
}  // namespace fw::physics
