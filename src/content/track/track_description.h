#pragma once
// What a track data file says about its track: seed and shape, scenery, obstacles, finish and
// the tuning values of the ride. Read from assets/tracks/<Scene>.json; every problem is logged
// with the file and the field, and the track goes on with a safe value.
#include "platform/mathf.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace fw::content {

// Whether the finish zone ends the ride (the values match the ride's own enumeration).
enum class TrackFinishType { FinishZone = 0, BonusRuler = 1 };

// Values the ride sphere and the loader take from the track scene.
struct TrackTuning {
    float velocityLimit = 20.0f;            // m/s, speed cap before boost and upgrade
    float velocityDangerMagnitude = 10.0f;  // m/s, slowest hit of a tree or danger that counts
    TrackFinishType finishType = TrackFinishType::FinishZone;
    float fixedStep = 0.02f;  // s, physics step of the track scene
};

// The per-track settings of the rivals' recorded paths.
struct TrackPathSettings {
    float spawnRatio = 0.5f;
    float spawnRatioAndroid = 0.5f;
    float finishDistance = 200.0f;  // m: no rival starts this close to the finish
    int skipFirstAmount = 5;
};

// Landmarks beside the course, for the eye only.
struct TrackLandmarks {
    int pylons = 0;    // lines of lift pylons along the course
    int cabins = 0;    // huts on the banks
    int bridges = 0;   // footbridges high over the course
    int outcrops = 0;  // rock outcrops on the hills
};

// How a track looks within its palette, for the eye only (placement, colliders and rides stay
// as they are): the trees' drawing, how thick the far forest stands, what stands beside the
// course, the sun and its colour, the fog, a tint of the sky and one of the ground, and the
// colour of the lines along the lane.
struct TrackLook {
    std::string trees;           // "cones", "tiers" or "slender"; empty: the palette's
    float forest = 1.0f;         // share of the trees beyond the ride's reach that are drawn
    std::string trackside;       // "boards", "flags", "fences" or "banners"; empty: the palette's
    bool sunSet = false;         // the sun below, else the palette's turned by the seed
    float sunAzimuth = 0.0f;     // degrees about up, 0 shining along +z
    float sunElevation = 45.0f;  // degrees above the horizon
    float fog = 1.0f;            // the palette's fog distances times this
    bool tinted = false;
    engine::Color skyTint;       // blended into the sky and the fog
    float skyTintAmount = 0.0f;  // 0 .. 1
    bool sunColoured = false;
    engine::Color sunColour;  // the light's colour instead of the palette's
    bool groundTinted = false;
    engine::Color groundTint;       // blended into the snow (or grass, or leaves) and the lane
    float groundTintAmount = 0.0f;  // 0 .. 1
    bool linesColoured = false;
    engine::Color lines;  // the dyed lines along the lane instead of the palette's
};

struct TrackDescription {
    std::string sceneName;  // "Track_01"
    std::string file;       // the resource path read, "tracks/Track_01.json"
    // False when the file is missing, unreadable or not a JSON object: the track is empty.
    bool valid = false;
    bool isBonusTrack = false;

    std::uint32_t seed = 1;
    // Shape. Lengths in metres, angles in degrees. The track runs down towards growing z.
    float length = 1000.0f;  // from the start marker to the finish line, along z
    float slope = 12.0f;     // average descent
    float widthMin = 40.0f;  // riding corridor
    float widthMax = 50.0f;
    float curveAmplitude = 20.0f;  // sideways swing of the corridor
    float curveWavelength = 400.0f;
    float bankHeight = 10.0f;  // rise of the banks on both sides of the corridor

    // Scenery and obstacles.
    float treeDensity = 1.0f;  // forest around the corridor, 1 = the usual
    int treesInCorridor = 4;   // trees left standing in the corridor
    int rocks = 4;
    int logs = 2;
    int ramps = 2;
    float rampHeight = 1.8f;  // metres
    int rockShakeZones = 1;
    int coinGroups = 4;

    // Finish: a field of plates beyond the finish ramps (none on the bonus track).
    bool finishPlates = true;
    int plateBase = 10;  // coins of the nearest plate
    int plateStep = 10;  // more for every plate further out

    std::string palette = "pine";
    TrackLandmarks landmarks;
    TrackLook look;
    TrackTuning tuning;
    TrackPathSettings paths;

    static std::string FileFor(const std::string& sceneName) {
        return "tracks/" + sceneName + ".json";
    }
    // Reads the file of a track scene. A missing or malformed file gives an invalid description.
    static TrackDescription Load(const std::string& sceneName);
    // Reads a parsed file; file names the source in error lines.
    static TrackDescription Parse(const nlohmann::json& root, const std::string& sceneName,
                                  const std::string& file);
};

}  // namespace fw::content
