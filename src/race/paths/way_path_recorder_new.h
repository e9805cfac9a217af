#pragma once
// Records a path while someone rides the track: every time the player's front wheel has come
// more than distanceFromPrevious from the last sample, the last sample is kept together with the
// rider's heading at that moment (the heading on the stretch that leaves the sample). Pressing
// the space bar while IsRecord is set writes what was recorded so far into the record, named
// after the active scene; the recording tool then stores the record as a path file.
#include "contracts/race/player_path_with_rotation.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"

#include <memory>
#include <vector>

namespace fw {

class IPlayer;

class WayPathRecorderNew : public engine::Behaviour {
public:
    // The record written into (created at the first write when none is set).
    std::shared_ptr<fw::PlayerPathWithRotation> PlayerPathWithRotation;
    bool IsRecord = false;
    // Found in the loaded scenes at creation when not set.
    engine::Ref<IPlayer> player;
    float distanceFromPrevious = 5.0f;  // m

    void Awake() override;
    void Start() override;
    void Update() override;

    const std::vector<engine::Vector3>& Positions() const { return positions; }
    const std::vector<engine::Quaternion>& Rotations() const { return rotations; }

private:
    engine::Vector3 previous{0.0f};
    std::vector<engine::Vector3> positions;
    std::vector<engine::Quaternion> rotations;
};

}  // namespace fw
