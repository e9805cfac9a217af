/*
 * Mixes the surface values of two touching colliders under one rule and checks that a material's
 * numbers are usable.
 */
#include "platform/physics/physic_material.h"

#include <algorithm>
#include <cmath>

namespace fw::physics {

float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine ruleA,
                              PhysicMaterialCombine ruleB) {
    // The enum's numeric order is the priority. Values 0.6 and 0.2 under Average and Minimum give
    // 0.2; with both on Average they give 0.4.
    switch (std::max(ruleA, ruleB)) {
        case PhysicMaterialCombine::Average:
            return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum:
            return std::min(a, b);
        case PhysicMaterialCombine::Multiply:
            return a * b;
        case PhysicMaterialCombine::Maximum:
            return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

bool PhysicMaterial::IsValid() const {
    // The finite tests matter for infinity, which would pass the >= 0 checks on the frictions.
    return std::isfinite(dynamicFriction) && std::isfinite(staticFriction) &&
           std::isfinite(bounciness) && dynamicFriction >= 0.0f && staticFriction >= 0.0f &&
           bounciness >= 0.0f && bounciness <= 1.0f;
}

}  // namespace fw::physics
