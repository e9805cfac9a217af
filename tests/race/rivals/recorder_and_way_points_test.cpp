// The path recorder keeps a sample each time the front wheel has come more than the sample
// distance from the last one, with the heading at that moment, and writes them on the space
// bar; way-point markers pick a branch by one draw where the route forks.
#include "rivals_fixture.h"

#include "platform/backends/headless/headless_face.h"
#include "platform/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/transform.h"
#include "race/paths/way_path_recorder_new.h"
#include "race/paths/way_point.h"

#include <vector>

namespace fw {
namespace {

using engine::Vector3;
namespace Quat = engine::Quat;

class RecorderTest : public testing::RivalsTest {};

TEST_F(RecorderTest, SamplesPastTheDistanceAreWrittenOnTheSpaceBarWhileRecording) {
    auto* rider = Make("Player")->AddComponent<testing::FakePlayer>();
    auto* recorder = Make("Recorder")->AddComponent<WayPathRecorderNew>();
    Frames(1);  // the recorder starts at z = 0
    // The wheel moves 1 m a frame, the heading turns 1° a frame.
    for (int z = 1; z <= 13; ++z) {
        rider->transform()->SetPositionAndRotation({0.0f, 0.0f, static_cast<float>(z)},
                                                   Quat::Euler(0.0f, static_cast<float>(z), 0.0f));
        if (z == 8) face->KeyDown(engine::KeyCode::Space);  // not recording yet: nothing written
        if (z == 9) face->KeyUp(engine::KeyCode::Space);
        if (z == 12) recorder->IsRecord = true;
        if (z == 13) face->KeyDown(engine::KeyCode::Space);
        Frames(1);
        if (z == 10) {
            EXPECT_EQ(recorder->PlayerPathWithRotation, nullptr);
        }
    }
    // Samples at z = 0 (passed at 6) and 6 (passed at 12), each with the heading of the moment
    // the next sample was taken.
    const auto& record = recorder->PlayerPathWithRotation;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->LevelName, "Track_01");
    EXPECT_EQ(record->Positions, (std::vector<Vector3>{{0, 0, 0}, {0, 0, 6}}));
    ASSERT_EQ(record->Rotations.size(), 2u);
    EXPECT_LT(Quat::Angle(record->Rotations[0], Quat::Euler(0, 6, 0)), 0.01f);
    EXPECT_LT(Quat::Angle(record->Rotations[1], Quat::Euler(0, 12, 0)), 0.01f);
}

TEST_F(RecorderTest, AWayPointForkDrawsOnceAndAPlainRouteNotAtAll) {
    auto* first = Make("A")->AddComponent<WayPoint>();
    auto* second = Make("B")->AddComponent<WayPoint>();
    auto* third = Make("C")->AddComponent<WayPoint>();
    auto* mesh = first->gameObject()->AddComponent<render::MeshRenderer>();
    Frames(1);
    EXPECT_FALSE(mesh->enabled());  // markers hide themselves at start
    first->SetNext(second);
    EXPECT_EQ(first->Next(), second);  // one successor: no draw
    first->nextWayPoint2 = third;
    struct Case {
        float chance;
        WayPoint* picked;
    };
    for (const Case& c : {Case{1.0f, third}, Case{0.0f, second}}) {
        first->secondWayPointChance = c.chance;
        engine::Random::InitState(7);
        engine::Xorshift128 shadow(7);
        const float r = shadow.value();
        ASSERT_LT(r, 1.0f);
        EXPECT_EQ(first->Next(), c.picked);
        EXPECT_EQ(engine::Random::generator().state().w, shadow.state().w);
    }
    engine::Random::InitState(7);
    second->SetNext(third);
    EXPECT_EQ(second->Next(), third);
    EXPECT_EQ(engine::Random::generator().state().w, engine::Xorshift128(7).state().w);
}

}  // namespace
}  // namespace fw
