/*
 * Advances one rival along its recorded points. Each Move first shifts Position towards the target
 * point, then poses the visible rider from it if the player is near, and last picks the next
 * target or ends the ride. IsActive is not consulted here, so stopping a knocked-off rival is up
 * to the caller.
 */
#include "race/paths/enemy_active.h"

#include "contracts/race/i_new_enemy.h"
#include "contracts/ride/i_player.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace fw {

using engine::Vector3;
namespace Vec3 = engine::Vec3;

EnemyActive::EnemyActive(engine::Transform* camera, IPlayer* player, INewEnemy* enemy,
                         bool isActive, std::shared_ptr<const PlayerPathWithRotation> path,
                         int currentTargetIndex, int globalShift, Vector3 position)
    : Player(player),
      Enemy(enemy),
      IsActive(isActive),
      Path(std::move(path)),
      CurrentTargetIndex(currentTargetIndex),
      GlobalShift(globalShift),
      Position(position),
      camera(camera) {}

void EnemyActive::Move() {
    const int k = CurrentTargetIndex;
    if (k == -1) return;
    IPlayer* player = Player.Get();
    INewEnemy* enemy = Enemy.Get();
    // With something missing the rival simply waits: position and target stay unchanged, so a
    // later call can carry on.
    if (!player || !enemy || !Path) return;
    engine::GameObject* rider = enemy->RootObject();
    engine::GameObject* playerObject = player->RootObject();
    if (!rider || !playerObject) return;

    const Vector3 target = Path->Positions[k];
    // With a physics step of 0.02 s, for example, this is 0.2 m.
    const float step = kSpeed * engine::Time::fixedDeltaTime();
    Position = Vec3::MoveTowards(Position, target, step);
    const float d = Vec3::Distance(Position, target);

    const Vector3 playerPosition = playerObject->transform()->position();
    PlayerDistance = Vec3::SqrMagnitude(playerPosition - Position);
    engine::Transform* riderTransform = rider->transform();
    // The second test measures from where the rider object was last placed. If Position has left
    // the range while the object still stands near the player, it is posed once more and so moved
    // away; its name tag is then hidden, as that depends on Position.
    if (PlayerDistance < kPoseDistanceSqr ||
        Vec3::SqrMagnitude(playerPosition - riderTransform->position()) < kPoseDistanceSqr) {
        riderTransform->SetPosition(Position + Vector3(0.0f, -kRiderDrop, 0.0f));
        // A rival is placed on a point i >= 2 heading for i + 1, so k - 1 is always a point.
        // It keeps the heading of its stretch and turns into the next one over the last metre.
        riderTransform->SetRotation(engine::Quat::Slerp(Path->Rotations[k - 1], Path->Rotations[k],
                                                        engine::Mathf::Clamp01(1.0f - d)));
        if (PlayerDistance < kWheelsDistanceSqr) enemy->RotateWheels();
        if (engine::Transform* nameTag = enemy->NameTransform()) {
            if (PlayerDistance < kNameDistanceSqr) {
                if (engine::Transform* cam = camera.Get())
                    nameTag->SetRotation(engine::Quat::LookRotation(
                        nameTag->position() - cam->position(), Vec3::up));
                nameTag->gameObject()->SetActive(true);
            } else {
                nameTag->gameObject()->SetActive(false);
            }
        }
    }

    // The distance left is measured after the move. With 0.15 m left and a 0.2 m step the rival
    // already heads for the next point, without touching this one exactly.
    if (d < step) {
        if (k < static_cast<int>(Path->Positions.size()) - 1) {
            CurrentTargetIndex = k + 1;
        } else {
            IsFinished = true;
            // Done at any distance, since a far rider was not posed along the way.
            riderTransform->SetPosition(Position);
            CurrentTargetIndex = -1;
        }
    }
}

}  // namespace fw
