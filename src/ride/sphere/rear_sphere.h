#pragma once
#include "contracts/ride/i_rear_sphere.h"
#include "contracts/ride/i_track_sphere.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <functional>

namespace fw {

// Trails the ride sphere at a fixed distance so that the ride has a heading; kinematic, moved
// only while the ride sphere is simulated.
class RearSphere : public engine::Behaviour, public IRearSphere {
public:
    float FollowDistance = 2.0f;  // metres behind the ride sphere
    // The ride sphere, set in the scene.
    engine::Ref<ITrackSphere> TargetSphereController;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Vector3 Position() const override;
    void Stop(std::function<void()> onCompleteCallback) override;

    bool IsActive() const { return isActive; }

private:
    void TrackSphere_ChangeActiveStatus(void* sender, const PlayerSphereStatusArgs& e);
    engine::Routine StopRoutine(engine::Vector3 direction);

    bool isActive = false;
    std::function<void()> onCompleteCallback;
    engine::RoutineHandle stopRoutine;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
