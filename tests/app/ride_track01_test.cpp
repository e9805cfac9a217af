// Track_01 as the game starts it, with the player's rig: the main scene, the first track loaded
// by the level flow, the ride started by the autostart; a held finger rides downhill to the speed
// cap and a drag turns the ride at speed.
#include "app/autostart.h"
#include "content/player_rig/player_rig.h"
#include "content/startup_scenes.h"
#include "content/track/track_scene_builder.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"
#include "ride/sphere/sphere_controller.h"
#include "shell/bootstrap/game.h"
#include "testkit/engine_fixture.h"

#include <cmath>

namespace fw {
namespace {

using engine::GameObject;
using engine::Vector3;
namespace Vec3 = engine::Vec3;

// The game as it starts: main scene, Track_01 loaded by the level flow, the ride started by the
// autostart, the finger on the screen.
class RideTrack01Test : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Game::SetSystemLanguageOverride("");
        content::RegisterStartupScenes(app->sceneManager().registry());
        content::RegisterTrackScenes(app->sceneManager().registry());
        content::RegisterPlayerRig();
        app->sceneManager().LoadScene(content::kMainSceneBuildIndex);
        auto* starter = GameObject::Create("Autostart");
        app->sceneManager().DontDestroyOnLoad(starter);
        auto* autostart = starter->AddComponent<Autostart>();
        for (int i = 0; i < 1200 && !autostart->started(); ++i) Frames(1);
        ASSERT_TRUE(autostart->started());
        sphere = engine::FindObjectOfType<SphereController>();
        ASSERT_NE(sphere, nullptr);
        Frames(2);
        ASSERT_TRUE(sphere->IsActive());
    }
    void TearDown() override {
        content::TrackSceneBuilder::ClearDecorators();
        EngineTest::TearDown();
    }
    float Speed() const { return Vec3::Magnitude(sphere->Velocity()); }
    // Runs frames with the finger down until the sphere reaches the speed; false if it never
    // does within the frames.
    bool RideUntil(float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (Speed() >= speed) return true;
        }
        return false;
    }
    SphereController* sphere = nullptr;
    const engine::Vector2 finger{207.0f, 300.0f};
};

TEST_F(RideTrack01Test, HeldFingerRidesDownhillToTheCap) {
    const Vector3 start = sphere->Position();
    face->PointerDown(finger);
    // 20 m/s within five seconds of pedalling.
    ASSERT_TRUE(RideUntil(sphere->VelocityLimit - 0.1f, 300)) << "only " << Speed() << " m/s";
    const Vector3 there = sphere->Position();
    EXPECT_LT(there.y, start.y - 3.0f);
    EXPECT_GT(there.z, start.z + 20.0f);
    EXPECT_TRUE(sphere->IsGrounded());
    // The cap holds: never more than the boosted limit.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // The cap is applied before the step, whose pull and drive may add a little.
        EXPECT_LE(Speed(), sphere->VelocityLimit * sphere->SpeedBoost() + 0.4f);
    }
    EXPECT_GT(Speed(), sphere->VelocityLimit - 1.0f);
}

TEST_F(RideTrack01Test, SteeringTurnsTheRideAtSpeed) {
    face->PointerDown(finger);
    ASSERT_TRUE(RideUntil(18.0f, 300));
    const Vector3 before = Vec3::Normalized(sphere->Velocity());
    // A drag to the right, one pixel a frame, for half a second.
    engine::Vector2 at = finger;
    for (int i = 0; i < 30; ++i) {
        at.x += 1.0f;
        face->PointerMove(at);
        Frames(1);
    }
    const Vector3 after = Vec3::Normalized(sphere->Velocity());
    const float turned =
        glm::degrees(std::atan2(after.x, after.z) - std::atan2(before.x, before.z));
    EXPECT_GT(turned, 10.0f) << "the heading swings right";
    EXPECT_LT(turned, 60.0f) << "but not round in a tight circle";
    EXPECT_GT(Speed(), 15.0f) << "without losing the speed";
}

}  // namespace
}  // namespace fw
