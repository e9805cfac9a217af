#pragma once
// The movement state of one rival on its recorded path, created and owned by the path mover.
// A rival rides at a constant speed along the path line itself (Position); its visible rider is
// only posed there while the player is near, which keeps far rivals cheap.
#include "contracts/race/player_path_with_rotation.h"
#include "platform/mathf.h"
#include "platform/object.h"

#include <memory>

namespace fw {

namespace engine {
class Transform;
}  // namespace engine

class INewEnemy;
class IPlayer;

class EnemyActive {
public:
    // m/s along the path line.
    static constexpr float kSpeed = 10.0f;
    // m: the rider stands this far below the recorded front-wheel line.
    static constexpr float kRiderDrop = 0.35f;
    // Squared distances (m²) from the player: within 100 m the rider is posed, within 50 m its
    // name tag shows and within 30 m its wheels turn.
    static constexpr float kPoseDistanceSqr = 10000.0f;
    static constexpr float kNameDistanceSqr = 2500.0f;
    static constexpr float kWheelsDistanceSqr = 900.0f;

    EnemyActive(engine::Transform* camera, IPlayer* player, INewEnemy* enemy, bool isActive,
                std::shared_ptr<const PlayerPathWithRotation> path, int currentTargetIndex,
                int globalShift, engine::Vector3 position);

    engine::Ref<IPlayer> Player;
    engine::Ref<INewEnemy> Enemy;
    // Cleared for good when the rival is knocked off.
    bool IsActive = true;
    // Set when the rival reached the last point of its path.
    bool IsFinished = false;
    std::shared_ptr<const PlayerPathWithRotation> Path;
    // The point of Path it heads for; -1 for none.
    int CurrentTargetIndex = -1;
    // Added to a point index of Path, gives the point's index among the usable points of all
    // the track's paths.
    int GlobalShift = 0;
    // Where the rival is on the path line (m, world).
    engine::Vector3 Position{0.0f};
    // m²: from the player to Position, renewed at every move.
    float PlayerDistance = kPoseDistanceSqr;
    // Turns the name tag.
    engine::Ref<engine::Transform> camera;

    // Advances the rival by one physics step.
    void Move();
};

}  // namespace fw
