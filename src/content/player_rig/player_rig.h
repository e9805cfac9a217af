#pragma once
// The player's rig as a track scene holds it:
//
//   "PlayerRig"            root, stands on the start marker
//     "PlayerSphere"       the ride sphere: SphereController, Rigidbody, SphereCollider, tag
//                          "Player", layer 15; it is the front wheel's contact with the ground
//     "RearSphere"         the heading marker, FollowDistance 2 behind, no collider
//     "Player"             the rider (Player), one bicycle rig per CycleId below it, only the
//                          current one active
//
// and the decorator that puts it into every track scene together with what rides with it: the
// touch input producer, the chase camera and the speed lines on the track's camera, falling snow
// on the wintry tracks, and the recovery services (resurrection, stuck detector, the parked spare
// ragdoll and wreck bicycle).
#include "content/track/track_description.h"
#include "contracts/game/cycle_id.h"

#include <vector>

namespace fw::engine {
class GameObject;
class Transform;
}  // namespace fw::engine

namespace fw::content {

struct TrackLayout;
struct TrackSceneObjects;

// How the ride sphere is made. Chosen so that on an ordinary track a held finger reaches the
// 20 m/s cap in about three seconds, full steering turns the heading by about 50 degrees per second
// at any speed, and landings stick instead of bouncing.
namespace PlayerSphereBody {
inline constexpr float kRadius = 0.5f;  // metres
inline constexpr float kMass = 2.0f;    // kg
inline constexpr float kAngularDrag = 0.05f;
inline constexpr float kFriction = 0.6f;
// Lets the sphere roll freely at the highest boosted, upgraded speed (about 50 m/s).
inline constexpr float kMaxAngularVelocity = 150.0f;  // radians per second
// Kept between the sphere and the ground at the start, against rounding of the terrain.
inline constexpr float kStartClearance = 0.02f;  // metres
}  // namespace PlayerSphereBody

inline constexpr const char* kPlayerRigName = "PlayerRig";
inline constexpr const char* kPlayerSphereName = "PlayerSphere";
inline constexpr const char* kRearSphereName = "RearSphere";
inline constexpr const char* kPlayerName = "Player";
inline constexpr float kRearFollowDistance = 2.0f;  // metres behind the ride sphere

struct PlayerRigObjects {
    engine::GameObject* root = nullptr;
    engine::GameObject* sphere = nullptr;
    engine::GameObject* rearSphere = nullptr;
    engine::GameObject* player = nullptr;
    std::vector<engine::GameObject*> bicycles;  // in CycleId order
};

// Builds the rig below parent (a scene root when null) at the parent's origin, on ground that
// falls by slopeDegrees along the rig's forward axis (the rider and the rear sphere sit on the
// slope). The tuning gives the ride sphere's per-track values.
PlayerRigObjects BuildPlayerRig(engine::Transform* parent, const TrackTuning& tuning,
                                float slopeDegrees = 0.0f, CycleId current = CycleId::Default);

// Builds the rig on the start marker of a built track with everything around it (see the top);
// what every track gets from RegisterPlayerRig. Also puts the ride's layer rules into the
// physics world.
PlayerRigObjects DecorateTrackWithPlayerRig(const TrackLayout& layout, TrackSceneObjects& track);

// Adds the decorator to the track scene builder; call once.
void RegisterPlayerRig();

}  // namespace fw::content
