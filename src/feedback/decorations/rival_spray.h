#pragma once
// The snow the rivals' rear wheels throw up, like the player's: more the faster they go, none in
// the air. Only the rivals near the camera throw any (further away the spray is under a pixel),
// and all of them from one particle system, moved to each wheel in turn as it emits: one system's
// particles and one draw whatever the size of the field. Only what is drawn: the rivals ride as
// they would without it.
#include "feedback/decorations/main_camera.h"
#include "platform/behaviour.h"

namespace fw {

class SprayWheel;

class RivalSpray : public engine::Behaviour {
public:
    float reach = 40.0f;       // metres from the camera within which a wheel throws snow
    float startSpeed = 4.0f;   // m/s over the ground where a wheel's spray begins
    float fullSpeed = 30.0f;   // m/s where it is thickest
    float fullRate = 90.0f;    // particles a second from one wheel at full speed
    float groundReach = 0.5f;  // metres above the ground that still count as on it
    int maxParticles = 360;    // for the whole field

    // Adds the spray as an object of its own below parent (the track's root).
    static RivalSpray* Attach(engine::GameObject& parent);

    void LateUpdate() override;

private:
    // Emits what a wheel owes this frame of dt seconds, from where its tyre is now.
    void Throw(SprayWheel& wheel, engine::Vector3 at, float dt);

    MainCamera camera_;
};

}  // namespace fw
