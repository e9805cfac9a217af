/*
 * Carries poses both ways between the transforms and the Bullet bodies. Before a step, the sync
 * puts back transforms that show a blended pose, moves bodies whose transform or move request
 * changed, and then places the colliders attached to them. After the step the results are written
 * to the transforms, and between steps WriteInterpolated shows a blended or extrapolated pose. A
 * move made by code is told from one made here by comparing the transform with the pose last
 * written, so each write has to record what it wrote. Bodies are kept in the frame of their
 * principal axes: body pose = transform pose * principal_.
 */
#include "platform/physics/pose_sync.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/body_builder.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace fw::physics {

using engine::Log;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

btTransform PoseSync::TransformPose(const Transform* t) {
    // position() and rotation() in one walk up the hierarchy, with the same arithmetic.
    const Transform* chain[32];
    int depth = 0;
    for (const Transform* a = t->parent(); a && depth < 32; a = a->parent()) chain[depth++] = a;
    // A chain that fills the array may go on further, so the transform's own methods answer
    // instead.
    if (depth == 32) return ToBt(t->position(), t->rotation());
    Vector3 p = t->localPosition();
    // Goes from the nearest parent up to the root. A local position of (1, 0, 0) under an
    // unrotated parent with scale 2 at (5, 0, 0) becomes (7, 0, 0).
    for (int i = 0; i < depth; ++i)
        p = chain[i]->localRotation() * (chain[i]->localScale() * p) + chain[i]->localPosition();
    // Rotations are multiplied from the root down, ending with the transform's own.
    Quaternion q = depth > 0 ? chain[depth - 1]->localRotation() : t->localRotation();
    for (int i = depth - 2; i >= 0; --i) q = q * chain[i]->localRotation();
    if (depth > 0) q = q * t->localRotation();
    return ToBt(p, q);
}

void PoseSync::WritePose(Rigidbody* rb, const btTransform& bodyPose) {
    btTransform pose = bodyPose * rb->principal_.inverse();
    Transform* t = rb->transform();
    t->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    // Read back instead of keeping the pose: storing it as local values under a parent rounds it,
    // and the difference could pass for a move made by code.
    rb->writtenPose_ = TransformPose(t);
    rb->syncedStamp_ = t->changeStamp();
}

void PoseSync::RestoreInterpolated(Rigidbody* rb) {
    if (!rb->interpolated_) return;
    rb->interpolated_ = false;
    // A body that left the world or turned kinematic has no simulated pose to go back to.
    if (!rb->inWorld_ || rb->bulletKinematic_) return;
    // Unless code moved it meanwhile, the transform goes back to the simulated pose.
    if (SameTransform(TransformPose(rb->transform()), rb->writtenPose_))
        WritePose(rb, rb->body_->getWorldTransform());
}

void PoseSync::SyncBodyPose(Rigidbody* rb, btTransform pose) {
    btRigidBody* b = rb->body_.get();
    // Taken and cleared at once, so a teleport counts for a single sync.
    bool teleport = rb->teleport_;
    rb->teleport_ = false;
    if (rb->hasMovePosition_ || rb->hasMoveRotation_) {
        // A request may name only the position or only the rotation; the other part stays as the
        // transform has it.
        if (rb->hasMovePosition_) pose.setOrigin(ToBt(rb->movePosition_));
        if (rb->hasMoveRotation_) pose.setRotation(ToBt(rb->moveRotation_));
        rb->hasMovePosition_ = rb->hasMoveRotation_ = false;
        b->setWorldTransform(pose * rb->principal_);
        // The interpolation transform is left at the old pose on purpose: Bullet derives a
        // kinematic body's velocity from the difference, and that velocity pushes what it touches.
        if (rb->bulletKinematic_) {
            rb->targetPose_ = pose;
            rb->kinematicMoved_ = true;
            rb->moveStamp_ = rb->transform()->changeStamp();
        } else {
            b->setInterpolationWorldTransform(pose * rb->principal_);
            rb->previousPose_ = rb->currentPose_ = pose * rb->principal_;
            b->activate();
        }
        world_.posesChanged_ = true;
        // The transform does not show the requested pose yet, so no stamp may count as synced, or
        // Sync would skip the body.
        rb->syncedStamp_ = Rigidbody::kNoStamp;
        return;
    }
    // The transform shows a kinematic move only after the step: until then a sync (a query's)
    // keeps the move, unless code has moved the transform since.
    if (rb->bulletKinematic_ && rb->kinematicMoved_ && !teleport &&
        rb->transform()->changeStamp() == rb->moveStamp_)
        return;
    // From here on the pose the body keeps is the transform's.
    rb->syncedStamp_ = rb->transform()->changeStamp();
    if (rb->bulletKinematic_) {
        if (!SameTransform(pose, rb->targetPose_) || teleport) {
            b->setWorldTransform(pose * rb->principal_);
            // A teleport carries no velocity: the motion starts from the new pose.
            if (teleport) b->setInterpolationWorldTransform(pose * rb->principal_);
            // Remembered so that the next sync finds no difference and does not apply the same
            // pose again.
            rb->targetPose_ = pose;
            world_.posesChanged_ = true;
        }
    } else if (!SameTransform(pose, rb->writtenPose_)) {
        // Code moved the transform: the body jumps there and keeps its velocity.
        btTransform bodyPose = pose * rb->principal_;
        b->setWorldTransform(bodyPose);
        b->setInterpolationWorldTransform(bodyPose);
        rb->writtenPose_ = pose;
        // Both ends of the blend are set to the new pose, so the jump is not shown as a glide.
        rb->previousPose_ = rb->currentPose_ = bodyPose;
        b->activate();
        world_.posesChanged_ = true;
    }
}

void PoseSync::SyncAttached(Rigidbody* rb, const btTransform& pose) {
    // Where the body will be in this step, relative to where its transform is now.
    btTransform bodyFrame = rb->bulletKinematic_
                                ? rb->targetPose_
                                : rb->body_->getWorldTransform() * rb->principal_.inverse();
    // For a kinematic body with its target at x = 3 and its transform still at x = 1, the shift is
    // +2, and a trigger at 1.5 is placed at 3.5. For a body whose transform agrees with its pose
    // it changes nothing.
    btTransform shift = bodyFrame * pose.inverse();
    if (rb->compound_) {
        bool changed = false;
        btTransform inverse = pose.inverse();
        btTransform toPrincipal = rb->principal_.inverse();
        for (Collider* c : rb->solids_) {
            // A negative index means the collider has no child in the compound.
            if (c->childIndex_ < 0) continue;
            btTransform rel = inverse * c->ShapeWorldPose();
            if (SameTransform(rel, c->relative_)) continue;
            c->relative_ = rel;
            // The children are placed relative to the principal axes, as the body is. The last
            // argument puts off the bounds, which are recalculated once after the loop.
            rb->compound_->updateChildTransform(c->childIndex_, toPrincipal * rel, false);
            changed = true;
        }
        if (changed) {
            rb->compound_->recalculateLocalAabb();
            world_.posesChanged_ = true;
        }
    }
    for (Collider* c : rb->triggers_) {
        if (!c->shape_) continue;
        if (!c->inWorld_) world_.builder_->AddObject(c);
        // Tested again because the collider may still be out of the world after the attempt.
        if (!c->inWorld_) continue;
        btTransform world = shift * c->ShapeWorldPose();
        if (SameTransform(world, c->appliedPose_)) continue;
        c->object_->setWorldTransform(world);
        c->object_->setInterpolationWorldTransform(world);
        c->appliedPose_ = world;
        world_.posesChanged_ = true;
    }
}

void PoseSync::AfterStep() {
    // Parents first, so that writing a child's world pose is not undone by its parent's.
    for (Rigidbody* rb : world_.dynamicOrder_) {
        // Counted anew after each step, since objects may have been given another parent. The sort
        // is stable, so bodies of equal depth keep their order.
        int depth = 0;
        for (const Transform* t = rb->transform()->parent(); t; t = t->parent()) ++depth;
        rb->depth_ = depth;
    }
    std::stable_sort(world_.dynamicOrder_.begin(), world_.dynamicOrder_.end(),
                     [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    for (Rigidbody* rb : world_.dynamicOrder_) {
        if (!rb->inWorld_) continue;
        btRigidBody* b = rb->body_.get();
        // One bad value would spread through contacts and into the transforms, so it is stopped
        // before anything is written. previousPose_ was saved by FixedStep just before the step.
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
        // Scales the vector and so keeps the axis: a speed of 10 with a limit of 7 is multiplied
        // by 0.7.
        if (speed > rb->maxAngularVelocity_ && speed > 0.0f)
            b->setAngularVelocity(w * (rb->maxAngularVelocity_ / speed));
        rb->currentPose_ = b->getWorldTransform();
        rb->hasStepped_ = true;
        WritePose(rb, rb->currentPose_);
    }
    for (Rigidbody* rb : world_.bodies_) {
        if (!rb->kinematicMoved_) continue;
        rb->kinematicMoved_ = false;
        btTransform pose = rb->targetPose_;
        Transform* t = rb->transform();
        t->SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // Read back for the same reason as in WritePose: SyncBodyPose compares the transform with
        // this pose, and rounding must not look like a new move.
        rb->targetPose_ = TransformPose(t);
        rb->syncedStamp_ = t->changeStamp();
    }
}

void PoseSync::WriteInterpolated() {
    const engine::Clock& clock = world_.app_.clock();
    if (!(clock.fixedDeltaTime > 0.0f)) return;
    // The share of a step that has passed since the last one: 0.005 gathered with a step of 0.02
    // gives 0.25.
    float alpha = static_cast<float>(clock.fixedAccumulator / clock.fixedDeltaTime);
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Rigidbody* rb : world_.dynamicOrder_) {
        if (rb->interpolation_ == RigidbodyInterpolation::None || !rb->hasStepped_ || !rb->inWorld_)
            continue;
        // A transform moved by code since the step keeps that pose (it teleports next step).
        if (!SameTransform(TransformPose(rb->transform()), rb->writtenPose_)) continue;
        btTransform shown;
        // Blending runs from the previous pose to the current one, so the picture trails the
        // simulation by up to a step. The other mode runs ahead of the current pose by the body's
        // velocities instead.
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
        // writtenPose_ now holds the shown pose, which lets the next frame notice a move made by
        // code. The simulated pose stays in the Bullet body, from where RestoreInterpolated
        // fetches it.
        WritePose(rb, shown);
        rb->interpolated_ = true;
    }
}

}  // namespace fw::physics
