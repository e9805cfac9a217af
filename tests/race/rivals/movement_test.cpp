// How rivals ride their paths once the ride has started: at 10 m/s from point to point, turning
// into the next stretch over its last metre, on past the player's finish until their path ends;
// their riders posed only near the player (catching up in one step), their wheels and name
// tags only nearer still.
#include "rivals_fixture.h"

#include "platform/game_object.h"
#include "platform/transform.h"
#include "race/paths/enemy_active.h"
#include "race/paths/way_path_loader_mover.h"
#include "race/rivals/enemy_bicycle.h"
#include "race/rivals/new_enemy.h"

#include <string>
#include <vector>

namespace fw {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
namespace Quat = engine::Quat;
namespace Vec3 = engine::Vec3;
using testing::RivalsTest;
using testing::StraightPath;

class MovementTest : public RivalsTest {
public:
    Vector3 RiderPosition(const EnemyActive& e) const { return Rider(e)->transform()->position(); }
    void PlacePlayer(Vector3 at) { player->transform()->SetPosition(at); }
};

const Vector3 kDrop{0.0f, -0.35f, 0.0f};

TEST_F(MovementTest, RivalsRideOnAfterTheFinishAndStopAtTheirPathsEnd) {
    // Path 0 has one usable point, its last; path 1 three, 5 m apart, turning 10° at each.
    BuildTrack({StraightPath(6, 0.0f, 5.0f, 0.0f, -3.0f), StraightPath(8, 0.0f, 5.0f, 10.0f)});
    Load();
    ASSERT_EQ(Enemies().size(), 4u);
    const EnemyActive& onLast = Enemies()[0];
    const EnemyActive& first = Enemies()[1];   // on point 5, heading for 6
    const EnemyActive& second = Enemies()[2];  // on point 6, heading for the last point
    ASSERT_EQ(onLast.CurrentTargetIndex, -1);
    const Vector3 lastPlaced = RiderPosition(onLast);

    StartPlaying();
    player->finish.Invoke(player, FinishArgs(Vector3(0.0f)));
    // 2 m on the stretch from point 5 the rider keeps the stretch's heading; 4.4 m on, 0.6 m
    // before point 6, it has turned 40% of the way to the next one.
    Steps(10);
    EXPECT_LT(Quat::Angle(Rider(first)->transform()->rotation(), Quat::Euler(0, 50, 0)), 0.05f);
    Steps(12);
    EXPECT_NEAR(first.Position.z, 29.4f, 1e-3f);
    EXPECT_LT(Vec3::Distance(RiderPosition(first), first.Position + kDrop), 1e-4f);
    EXPECT_LT(Quat::Angle(Rider(first)->transform()->rotation(), Quat::Euler(0, 54, 0)), 0.05f);

    Steps(60);
    for (const EnemyActive* e : {&first, &second}) {
        EXPECT_TRUE(e->IsFinished);
        EXPECT_TRUE(e->IsActive);
        EXPECT_EQ(e->CurrentTargetIndex, -1);
        // The last point counts as reached once it is less than a step (0.2 m) away.
        EXPECT_LT(Vec3::Distance(e->Position, e->Path->Positions.back()), 0.2f);
        // A finished rider stands on the path line itself.
        EXPECT_LT(Vec3::Distance(RiderPosition(*e), e->Position), 1e-4f);
    }
    // A rival placed on its path's last point never moves and never finishes.
    EXPECT_FALSE(onLast.IsFinished);
    EXPECT_EQ(RiderPosition(onLast), lastPlaced);
    const Vector3 stopped = RiderPosition(first);
    Steps(10);
    EXPECT_EQ(RiderPosition(first), stopped);
}

TEST_F(MovementTest, AFarRiderStaysBehindItsPathPositionAndCatchesUpInOneStep) {
    // One moving rival on a 500 m stretch from z = 0 (the other stands on the last point).
    auto path = std::make_shared<PlayerPathWithRotation>(*StraightPath(6));
    path->Positions.emplace_back(0.0f, 0.0f, 500.0f);
    path->Rotations.push_back(Quat::identity);
    path->Positions[5] = Vector3(0.0f);
    BuildTrack({path});
    PlacePlayer({0.0f, 0.0f, -150.0f});
    Load();
    ASSERT_EQ(Enemies().size(), 2u);
    const EnemyActive& rival = Enemies()[0];
    StartPlaying();
    struct Row {
        const char* what;
        float playerZ;
        int steps;
        bool follows;  // the rider stands on its path position afterwards
    };
    const Row rows[] = {
        {"player 150 m behind both: the rider stays put", -150.0f, 300, false},
        {"player over 100 m from both", 200.0f, 1, false},
        {"player within 100 m of the rider only", -90.0f, 1, true},
        {"player far again: the rider stays where it was", -200.0f, 300, false},
        {"player within 100 m of the path position only", 200.0f, 1, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        PlacePlayer({0.0f, 0.0f, row.playerZ});
        const Vector3 before = RiderPosition(rival);
        const float pathBefore = rival.Position.z;
        Steps(row.steps);
        EXPECT_NEAR(rival.Position.z - pathBefore, 0.2f * static_cast<float>(row.steps), 1e-2f);
        if (row.follows)
            EXPECT_LT(Vec3::Distance(RiderPosition(rival), rival.Position + kDrop), 1e-4f);
        else
            EXPECT_EQ(RiderPosition(rival), before);
    }
}

TEST_F(MovementTest, WheelsTurnWithin30MetresAndTheNameTagShowsWithin50) {
    BuildTrack({StraightPath(60)});
    Load();
    const EnemyActive& rival = Enemies()[0];
    NewEnemy* rider = Rider(rival);
    auto* bicycle = rider->bicycleGameobject->GetComponent<EnemyBicycle>();
    GameObject* tag = rider->nameTransform->gameObject();
    StartPlaying();
    // One 0.02 s step of a 0.5 m wheel at 20 m/s about the axle, rolling forwards: the wheel's
    // top moves along the direction of travel.
    const float stepDegrees = 0.02f * 360.0f / (0.5f * 2.0f * engine::Mathf::PI / 20.0f);
    struct Row {
        float sideways;  // m from the rival's path position
        bool wheels, nameTag;
    };
    const Row rows[] = {{70.0f, false, false}, {20.0f, true, true}, {40.0f, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE("player " + std::to_string(row.sideways) + " m away");
        player->transform()->SetPosition(rival.Position + Vector3(row.sideways, 0.0f, 0.1f));
        const Quaternion front = bicycle->frontWheel->rotation();
        const Quaternion rear = bicycle->rearWheel->rotation();
        Steps(1);
        const Vector3 axis = -bicycle->transform()->right();
        const float turn = row.wheels ? -stepDegrees : 0.0f;
        EXPECT_LT(Quat::Angle(bicycle->frontWheel->rotation(), Quat::AngleAxis(turn, axis) * front),
                  0.01f);
        EXPECT_LT(Quat::Angle(bicycle->rearWheel->rotation(), Quat::AngleAxis(turn, axis) * rear),
                  0.01f);
        if (row.wheels) {
            const Vector3 ahead = bicycle->transform()->forward();
            EXPECT_GT(glm::dot(bicycle->frontWheel->rotation() * Vec3::up, ahead),
                      glm::dot(front * Vec3::up, ahead));
        }
        EXPECT_EQ(tag->activeSelf(), row.nameTag);
        // The rider is posed within 100 m in every row.
        EXPECT_LT(Vec3::Distance(RiderPosition(rival), rival.Position + kDrop), 1e-4f);
        if (row.nameTag) {
            const Vector3 fromCamera =
                Vec3::Normalized(tag->transform()->position() - camera->transform()->position());
            EXPECT_LT(Vec3::Distance(tag->transform()->forward(), fromCamera), 1e-4f);
        }
    }
}

}  // namespace
}  // namespace fw
