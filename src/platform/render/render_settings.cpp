/*
 * Computes on the CPU how much of an object's colour survives the fog at a distance.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

namespace fw::render {

float RenderSettings::FogVisibility(float distance) const {
    distance = std::max(0.0f, distance);
    switch (fogMode) {
        case FogMode::Off:
            return 1.0f;
        case FogMode::Linear:
            // Avoids dividing by a zero or negative range: the fog becomes a hard step at
            // fogStart.
            if (fogEnd <= fogStart) return distance < fogStart ? 1.0f : 0.0f;
            // With the defaults 40 and 250, a distance of 145 gives 0.5.
            return std::clamp((fogEnd - distance) / (fogEnd - fogStart), 0.0f, 1.0f);
        case FogMode::Exponential:
            return std::exp(-fogDensity * distance);
        case FogMode::ExponentialSquared: {
            float x = fogDensity * distance;
            return std::exp(-x * x);
        }
    }
    return 1.0f;
}

}  // namespace fw::render
