/*
 * Gives game code one static entry point to gravity, layer rules, trigger settings and scene
 * queries without making it include the world's own header.
 */
#pragma once
// The physics world's settings and queries as a static front, for game code.
#include "platform/mathf.h"
#include "platform/physics/raycast_hit.h"

#include <limits>
#include <vector>

namespace fw::physics {

class Collider;

class Physics {
public:
    // Usable as a distance because PrepareRay refuses only NaN there and cuts longer rays to
    // 100000.
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static engine::Vector3 gravity();
    static void SetGravity(engine::Vector3 gravity);
    // Called with two layers alone, this passes ignore as true; give false to ask for the
    // opposite.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // The mask comes after the distance: an int given straight after hit converts to float and
    // becomes maxDistance, with layerMask left at its default.
    static bool Raycast(engine::Vector3 origin, engine::Vector3 direction,
                        RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(
        engine::Vector3 origin, engine::Vector3 direction, float maxDistance = kInfinity,
        int layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(engine::Vector3 origin, float radius, engine::Vector3 direction,
                           RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                           int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The default mask is kAllLayers here, while the casts above start from kDefaultRaycastLayers.
    static std::vector<Collider*> OverlapSphere(
        engine::Vector3 centre, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static void SyncTransforms();
};

}  // namespace fw::physics
