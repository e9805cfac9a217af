#pragma once
// The ride's test bench: the set-up every ride test shares, so that each test builds only what
// it is about. One physics step per 0.02 s frame; the class-wide revive state and the gravity are
// put back after every test, since a test may change either. On request it adds what the ride's
// components look for in a track: the scene manager (a stand-in whose loads the test announces),
// the real ride sphere as the player's rig carries it, a stand-in sphere that stands wherever its
// object is moved, and a stand-in rider.
#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "ride/sphere/sphere_controller.h"
#include "testkit/engine_fixture.h"
#include "testkit/ride_fakes.h"

#include <string>

namespace fw::testing {

// The ride sphere's parts.
struct RideSphere {
    engine::GameObject* object = nullptr;
    physics::Rigidbody* body = nullptr;
    SphereController* sphere = nullptr;
};

class RideTest : public EngineTest {
public:
    // Seconds of one frame, and of the one physics step in it.
    static constexpr float kStep = 0.02f;

    void SetUp() override;
    void TearDown() override;

    // Runs the frames of that many seconds.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5f)); }
    // Gravity off, so that only the ride's own forces and rules act.
    void NoGravity();

    // The scene manager stand-in ("Scenes"), also kept in `scenes`.
    FakeSceneManager* AddSceneManager();
    // The real ride sphere (collider, body and controller) on the player sphere's layer, below
    // `parent` when one is given. It is built inactive: the test adds what it needs and then
    // activates it, as a track wakes its rig.
    RideSphere AddRideSphere(engine::Transform* parent = nullptr);
    // What the end of a track load does to the ride: the scene manager stand-in announces it
    // and the sphere, when one is given, sets itself up for the new track at once.
    void TrackLoaded(SphereController* sphere = nullptr);
    // A stand-in ride sphere that stands wherever its object is moved.
    FakeTrackSphere* AddMovedSphere(const std::string& name = "Sphere");
    // A stand-in rider ("Rider") whose centre is 1 m above the origin and whose front wheel is
    // `front` (the origin without one).
    FakePlayer* AddRider(engine::Transform* front = nullptr);

    FakeSceneManager* scenes = nullptr;
};

}  // namespace fw::testing
