#pragma once
// The look of a track: sky, fog, light and the vertex colours of its terrain and scenery. Tracks
// pick one of a few named palettes, each a place of its own (fresh powder, a pine forest, an
// autumn wood, dusk, a spring meadow, a night run under lamps, a storm), so that the season, the
// weather and the time of day change from track to track.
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
    // The course: the groomed lane down the racing line, the ruts of earlier riders, the stripe
    // along the corridor's edges; and what the ground tends to in hollows and under trees.
    engine::Color lane;
    engine::Color rut;
    engine::Color edge;
    engine::Color hollow;
    // The dyed line along both borders of the lane: it draws the course ahead at a glance.
    engine::Color laneLine;
    float relief = 1.3f;  // how much faces turned to or from the light stand out
    float drift = 0.05f;  // strength of the slow patches over the ground

    // Trees: foliage shades picked per tree, trunk, and whether the crowns carry snow.
    std::vector<engine::Color> foliage;
    engine::Color trunk;
    bool snowCaps = false;
    engine::Color snow;
    float pineShare = 1.0f;  // the rest are round broad-leaved trees
    // How the trees are drawn (the placement and the colliders do not depend on it).
    enum class TreeStyle { Cones, Tiers, Slender };
    TreeStyle treeStyle = TreeStyle::Cones;

    // Objects.
    engine::Color rock;
    engine::Color log;
    engine::Color ramp;
    engine::Color rampStripe;
    engine::Color plate;
    engine::Color plateAlt;
    engine::Color finish;
    engine::Color coin;
    // Boards beside the course, alternating.
    engine::Color banner;
    engine::Color bannerAlt;
    // What stands beside the course at regular distances (a track may choose another).
    enum class Trackside { Boards, Flags, Fences, Banners };
    Trackside trackside = Trackside::Boards;
    // A lit run: lamps along the course and the colour of their light on the ground.
    bool lamps = false;
    engine::Color lampLight;
    // A storm: the sky flashes now and then.
    bool flashes = false;

    // The palette of a name, or null when there is none.
    static const TrackPalette* Find(std::string_view name);
    static const std::vector<std::string>& Names();
    static constexpr const char* kDefaultName = "pine";
};

}  // namespace fw::content
