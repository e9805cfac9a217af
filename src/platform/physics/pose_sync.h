#pragma once
// Carries the poses of rigidbodies between their transforms and Bullet, both ways. Before a
// step: a transform moved by code teleports a dynamic body (which keeps its velocity), a
// kinematic body takes its transform (or MovePosition target) as the pose to travel to, and the
// colliders that ride on a body follow it. After a step: dynamic bodies write their poses to
// their transforms, parents first. Between steps, interpolating bodies show a blend of the last
// two steps (or a prediction from the last), which is taken back before the next step.
#include <LinearMath/btTransform.h>

namespace fw::engine {
class Transform;
}

namespace fw::physics {

class PhysicsWorld;
class Rigidbody;

class PoseSync {
public:
    explicit PoseSync(PhysicsWorld& world) : world_(world) {}

    // The transform's world position and rotation as a Bullet pose.
    static btTransform TransformPose(const engine::Transform* t);

    // pose: the body's transform pose now.
    void SyncBodyPose(Rigidbody* rb, btTransform pose);
    // Moves the compound children and the riding triggers of a body to where their transforms
    // are, relative to the body's frame in this step.
    void SyncAttached(Rigidbody* rb, const btTransform& pose);
    // Puts an interpolated transform back on the simulated pose (unless code moved it since).
    void RestoreInterpolated(Rigidbody* rb);
    // Writes the step's results to the transforms; a non-finite body is put back at rest.
    void AfterStep();
    // Shows the interpolated or extrapolated poses for the time since the last step.
    void WriteInterpolated();

private:
    // bodyPose: the pose of the body's principal frame.
    void WritePose(Rigidbody* rb, const btTransform& bodyPose);

    PhysicsWorld& world_;
};

}  // namespace fw::physics
