/*
 * Puts the shared state of the ride into a known condition around each test and builds the objects
 * a test asks for. ClearReviveState runs in both SetUp and TearDown because its values are static
 * and outlive the test object. AddSceneManager stores the pointer that TrackLoaded later reads, so
 * it has to come first when a load is to be announced.
 */
#include "testkit/ride_fixture.h"

#include "contracts/game/layers_and_tags.h"
#include "contracts/race/resurection_state.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace fw::testing {

namespace {

void ClearReviveState() {
    ResurectionState::IsResurrectionRequired = false;
    ResurectionState::PlayerPosition = engine::Vector3(0.0f);
}

}  // namespace

void RideTest::SetUp() {
    EngineTest::SetUp();
    face->SetFrameTime(kStep);
    engine::Time::SetFixedDeltaTime(kStep);
    ClearReviveState();
}

void RideTest::TearDown() {
    ClearReviveState();
    physics::Physics::SetGravity({0, -9.81f, 0});
    EngineTest::TearDown();
}

void RideTest::NoGravity() {
    physics::Physics::SetGravity({0, 0, 0});
}

FakeSceneManager* RideTest::AddSceneManager() {
    scenes = Make("Scenes")->AddComponent<FakeSceneManager>();
    return scenes;
}

RideSphere RideTest::AddRideSphere(engine::Transform* parent) {
    RideSphere out;
    out.object = Make("Sphere", parent);
    // Inactive before the components go on, so that none of them wakes while the others are still
    // to be added.
    out.object->SetActive(false);
    out.object->SetLayer(RideLayers::kPlayerSphere);
    out.object->AddComponent<physics::SphereCollider>();
    out.body = out.object->AddComponent<physics::Rigidbody>();
    out.sphere = out.object->AddComponent<SphereController>();
    return out;
}

void RideTest::TrackLoaded(SphereController* sphere) {
    // Either part may be absent: without an earlier AddSceneManager nothing is announced and only
    // the sphere is set up.
    if (scenes) scenes->RaiseLoadComplete();
    if (sphere) sphere->MyAwake();
}

FakeTrackSphere* RideTest::AddMovedSphere(const std::string& name) {
    auto* sphere = Make(name)->AddComponent<FakeTrackSphere>();
    sphere->positionFromTransform = true;
    return sphere;
}

FakePlayer* RideTest::AddRider(engine::Transform* front) {
    auto* rider = Make("Rider")->AddComponent<FakePlayer>();
    rider->center = {0, 1, 0};
    rider->front = front;
    return rider;
}

}  // namespace fw::testing
