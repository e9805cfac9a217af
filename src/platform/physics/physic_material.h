#pragma once

namespace fw::physics {

// How the values of two touching colliders combine. When the two colliders ask for different
// rules the one of higher priority wins: Maximum, then Multiply, then Minimum, then Average.
enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

// Surface of a collider. Bullet has one Coulomb friction coefficient per contact, so contacts use
// the dynamic friction; the static value is kept for code that reads it back.
struct PhysicMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;  // 0 (no bounce) ... 1 (elastic)
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static float Combine(float a, float b, PhysicMaterialCombine ruleA,
                         PhysicMaterialCombine ruleB);
    // Finite, frictions not negative, bounciness within [0, 1].
    bool IsValid() const;
    bool operator==(const PhysicMaterial&) const = default;
};

}  // namespace fw::physics
