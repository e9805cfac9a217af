#pragma once
// Names of the templates that components instantiate by name (the scene composition registers
// a builder under each).

namespace fw {

inline constexpr const char* kRiderPrefab = "Rider";
inline constexpr const char* kRiderRagdollPrefab = "RiderRagdoll";
inline constexpr const char* kFallingBicyclePrefab = "FallingBicycle";
inline constexpr const char* kConfettiPrefab = "Confetti";
inline constexpr const char* kSnowPrefab = "Snow";
inline constexpr const char* kSpeedLinesPrefab = "SpeedLines";

}  // namespace fw
