#pragma once
// Everything a track scene is built from, worked out from its data file: the terrain height
// grid, the racing line down the riding corridor, where every tree, obstacle, ramp, trigger
// zone and coin goes, the finish area with its plate layouts, the start markers, and the camera,
// light and sky. Plain data, in world coordinates (x right, y up, z down the slope); lengths and
// positions in metres, angles in degrees.
#include "content/track/track_description.h"
#include "content/track/track_palette.h"
#include "platform/mathf.h"

#include <array>
#include <string>
#include <vector>

namespace fw::content {

// Heights on a regular grid: columns along x, rows along z, index z * columns + x.
struct TerrainGrid {
    engine::Vector3 origin{0.0f};  // world position of sample (0, 0) at height 0
    float cellSize = 1.0f;         // metres between samples
    int columns = 0;
    int rows = 0;
    std::vector<float> heights;  // metres above origin.y, never negative

    bool IsEmpty() const { return columns < 2 || rows < 2; }
    float At(int x, int z) const { return heights[static_cast<std::size_t>(z) * columns + x]; }
    float MaxHeight() const;
    // Extent in metres: x and z across the grid, y the highest sample.
    engine::Vector3 Size() const;
    bool Contains(float worldX, float worldZ) const;
    // World height of the surface at a world position, interpolated within its cell and clamped
    // to the grid; origin.y on an empty grid.
    float SurfaceHeight(float worldX, float worldZ) const;
};

// One sample of the racing line: the middle of the corridor on the terrain, with the corridor's
// full width there. Samples run from the start marker to the finish line with growing z.
struct RacingLinePoint {
    engine::Vector3 position{0.0f};
    float width = 0.0f;
};

struct TreePlacement {
    engine::Vector3 position{0.0f};  // foot of the trunk on the terrain
    float height = 8.0f;             // foot to top
    float trunkRadius = 0.25f;       // metres
    float crownRadius = 2.0f;        // metres
    bool pine = true;                // a pine of stacked cones, else a round broad-leaved tree
    int shade = 0;                   // index into the palette's foliage colours
    bool inCorridor = false;         // one of the few trees standing in the riding corridor
    bool solid = true;               // within reach of the ride: gets a collider
};

enum class DangerKind { Rock, Log };

struct DangerPlacement {
    DangerKind kind = DangerKind::Rock;
    engine::Vector3 position{0.0f};  // centre of the shape
    engine::Vector3 size{1.0f};      // rock: extent; log: (2 radius, 2 radius, length)
    float yaw = 0.0f;                // degrees about up; a log's length runs along its local z
    float pitch = 0.0f;              // degrees about local x: a log follows the ground's tilt
    bool inCorridor = false;
};

// A jump ramp: a wedge of width (local x) and length (local z) standing on its foot plane, whose
// top rises from lowHeight at the back to highHeight at the front (local +z).
struct RampPlacement {
    engine::Vector3 position{0.0f};  // middle of the foot plane
    float yaw = 0.0f;                // degrees about up
    float pitch = 0.0f;              // degrees about local x: the ground's downhill tilt
    float width = 7.0f;              // metres
    float length = 8.0f;
    float lowHeight = 0.0f;
    float highHeight = 1.8f;
};

// A box-shaped trigger volume.
struct TriggerBox {
    engine::Vector3 centre{0.0f};
    engine::Vector3 size{1.0f};  // metres
    float yaw = 0.0f;            // degrees about up
};

// What stands beside the course for the eye only (no collider).
enum class LandmarkKind { Board, Lamp, Pylon, Cabin, Bridge, Outcrop, Flag, Fence, Banner };

struct LandmarkPlacement {
    LandmarkKind kind = LandmarkKind::Board;
    engine::Vector3 position{0.0f};  // foot on the ground (a bridge: the corridor's middle)
    float yaw = 0.0f;                // degrees about up, 0 facing +z
    float size = 1.0f;  // pylon: height; bridge: span; cabin: scale; outcrop: metres across
    float side = 1.0f;  // which side of the course it stands on, -1 left, +1 right
    int variant = 0;    // alternates colours and shapes
    engine::Vector3 reach{0.0f};  // pylon: the next tower's foot, where its cables run
};

struct Marker {
    engine::Vector3 position{0.0f};
    float yaw = 0.0f;  // degrees about up, 0 facing +z
};

enum class PlateType { Ruler = 0, Darts = 1 };

struct PlatePlacement {
    engine::Vector3 position{0.0f};  // centre of the plate
    engine::Vector3 size{1.0f};
    int awardAmount = 0;
    PlateType type = PlateType::Ruler;
};

// The four plate layouts of the finish, each shown when the level number modulo 4 equals its
// order (the index into FinishArea::layouts).
enum class PlateLayout {
    HorizontalQuads = 0,
    VerticalLine = 1,
    HorizontalLine = 2,
    VerticalQuads = 3
};

struct FinishArea {
    bool hasPlates = false;
    bool hasRamps = false;
    // Two finish ramps side by side; the loader may swap their places on even levels.
    RampPlacement rampLeft;
    RampPlacement rampRight;
    TriggerBox finishZone;  // across the corridor at the finish line
    TriggerBox finishGate;  // a little before it, under the finish arch
    engine::Vector3 destinationArrowTarget{0.0f};
    engine::Vector3 finishLineCenter{0.0f};
    std::array<std::vector<PlatePlacement>, 4> layouts;  // indexed by PlateLayout
    // The flat run-out beyond the finish line where the plates lie.
    float fieldStartZ = 0.0f;
    float fieldEndZ = 0.0f;
    float fieldWidth = 0.0f;

    const std::vector<PlatePlacement>& Layout(PlateLayout l) const {
        return layouts[static_cast<int>(l)];
    }
};

struct CameraSettings {
    engine::Vector3 position{0.0f};
    engine::Vector3 lookAt{0.0f, 0.0f, 1.0f};
    float fieldOfView = 60.0f;  // degrees, vertical
    float nearClip = 0.3f;      // metres
    float farClip = 700.0f;     // metres
};

struct LightSettings {
    engine::Vector3 eulerAngles{45.0f, -30.0f, 0.0f};  // degrees; the light shines along +z turned
    engine::Color color;
    float intensity = 1.0f;
    engine::Color ambient;
};

struct SkySettings {
    engine::Color top;
    engine::Color horizon;
    engine::Color fog;
    float fogStart = 120.0f;  // metres from the camera
    float fogEnd = 480.0f;    // metres
};

// Where a world position lies relative to the corridor.
struct CorridorPosition {
    float offset = 0.0f;     // signed distance from the racing line, across it (+ to the right)
    float halfWidth = 0.0f;  // half the corridor's width there
    float along = 0.0f;      // z of the nearest racing-line position
};

struct TrackLayout {
    std::string sceneName;
    bool isBonusTrack = false;
    std::uint32_t seed = 1;  // the data file's: the look's own draws follow from it too

    TerrainGrid terrain;
    std::vector<RacingLinePoint> racingLine;
    float startZ = 0.0f;   // the start marker's z
    float finishZ = 0.0f;  // the finish line's z

    std::vector<TreePlacement> trees;
    std::vector<DangerPlacement> dangers;
    std::vector<RampPlacement> ramps;
    std::vector<TriggerBox> rockShakeZones;
    std::vector<engine::Vector3> coins;      // centre of each pick-up
    std::vector<engine::Vector3> edgePoles;  // foot of each marker pole along the corridor's edges
    FinishArea finish;
    std::vector<LandmarkPlacement> landmarks;
    std::vector<engine::Vector3> lamps;  // foot of each lamp of a lit run

    TriggerBox startBanner;  // where the banner over the course stands (no collider)

    Marker playerStart;
    Marker playerStartFast;  // a little before the finish, for quick tests of the finish

    CameraSettings camera;
    LightSettings light;
    SkySettings sky;
    TrackPalette palette;
    TrackTuning tuning;
    TrackPathSettings paths;

    // An empty track: no terrain and nothing on it (its data file could not be used).
    bool IsEmpty() const { return terrain.IsEmpty(); }
    // Length of the racing line from start to finish, in metres.
    float RacingLineLength() const;
    // The corridor around the racing line at a world position (by its x and z). Positions before
    // the start or past the finish are measured from the line's first or last segment.
    CorridorPosition Corridor(engine::Vector3 position) const;
};

}  // namespace fw::content
