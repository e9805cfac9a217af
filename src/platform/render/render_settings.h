#pragma once
// How the world around the meshes looks: the sky gradient behind everything, the distance fog
// that fades far objects into the horizon, and the ambient light that fills the shadows.
#include "platform/mathf.h"

namespace fw::render {

using engine::Color;

enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    // Sky: top of the dome, the horizon ring, and what is seen looking down past the horizon.
    Color skyTop{0.27f, 0.52f, 0.86f};
    Color skyHorizon{0.80f, 0.89f, 0.97f};
    Color skyBottom{0.93f, 0.95f, 0.98f};
    // How quickly the sky turns from the horizon colour to the top colour (1 = linearly).
    float skyExponent = 0.6f;
    // Brightness of the whole sky (1 = as coloured): lightning flashes raise it for a moment.
    float skyExposure = 1.0f;
    // A soft glow in the direction the sun light comes from; 0 for none.
    float sunGlow = 0.35f;

    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.80f, 0.89f, 0.97f};
    float fogDensity = 0.006f;  // exponential modes
    float fogStart = 40.0f;     // linear mode: no fog nearer than this
    float fogEnd = 250.0f;      // linear mode: only fog beyond this

    // Ambient light from above (sky) and below (ground), blended by the surface's facing.
    Color ambientSky{0.55f, 0.62f, 0.75f};
    Color ambientGround{0.45f, 0.45f, 0.50f};

    // Fraction of an object's own colour that stays after fog at distance d (1 = no fog).
    float FogVisibility(float distance) const;
};

}  // namespace fw::render
