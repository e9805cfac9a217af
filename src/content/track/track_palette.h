#pragma once
// The look of a track: sky, fog, light and the vertex colours of its terrain and scenery. Tracks
// pick one of a few named palettes so that the season or time of day changes from track to track.
#include "platform/mathf.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw::content {

struct TrackPalette {
    std::string name;

    // Sky gradient, fog and light.
    engine::Color skyTop;
    engine::Color skyHorizon;
    engine::Color fog;
    float fogStart = 120.0f;  // metres from the camera
    float fogEnd = 480.0f;    // metres
    engine::Color ambient;
    engine::Color light;
    float lightIntensity = 1.0f;
    float lightElevation = 45.0f;  // degrees above the horizon
    float lightAzimuth = -30.0f;   // degrees about the up axis, 0 shining along +z

    // Terrain: the riding surface, the banks and the hills beyond, steep faces.
    engine::Color corridor;
    engine::Color bank;
    engine::Color hill;
    engine::Color cliff;

    // Trees: foliage shades picked per tree, trunk, and whether the crowns carry snow.
    std::vector<engine::Color> foliage;
    engine::Color trunk;
    bool snowCaps = false;
    engine::Color snow;
    float pineShare = 1.0f;  // the rest are round broad-leaved trees

    // Objects.
    engine::Color rock;
    engine::Color log;
    engine::Color ramp;
    engine::Color rampStripe;
    engine::Color plate;
    engine::Color plateAlt;
    engine::Color finish;
    engine::Color coin;

    // The palette of a name, or null when there is none.
    static const TrackPalette* Find(std::string_view name);
    static const std::vector<std::string>& Names();
    static constexpr const char* kDefaultName = "pine";
};

}  // namespace fw::content
