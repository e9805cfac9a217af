#pragma once
#include "platform/mathf.h"

namespace fw::engine {
class Transform;
}

namespace fw::physics {

class Collider;
class Rigidbody;

// Whether a query reports trigger colliders: as the world's queriesHitTriggers says, never, or
// always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// Every layer, and every layer except "Ignore Raycast" (layer 2), the default of the queries.
inline constexpr int kAllLayers = ~0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

// What a ray or sphere cast hit.
struct RaycastHit {
    engine::Vector3 point{0.0f};
    engine::Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    engine::Transform* transform() const;  // the rigidbody's, or the collider's when static
};

}  // namespace fw::physics
