#include "content/track/terrain_painter.h"

#include "content/track/track_generator.h"
#include "content/track/track_noise.h"

#include <algorithm>
#include <cmath>

namespace fw::content {
namespace {

using engine::Vector3;
using Colour = engine::Color;

Colour Blend(Colour a, Colour b, float t) {
    return Colour::Lerp(a, b, engine::Mathf::Clamp01(t));
}

Colour Scale(Colour c, float f) {
    return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f),
            std::clamp(c.b * f, 0.0f, 1.0f), 1.0f};
}

std::uint32_t Hash(int x, int z) {
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A hash in [0, 1] for a lattice point: the same ground always gets the same drifts.
float Lattice(int x, int z) {
    return static_cast<float>(Hash(x, z) & 0xFFFFu) / 65535.0f;
}

// Smooth value noise in [0, 1] with the given spacing in metres.
float ValueNoise(float x, float z, float spacing) {
    float fx = x / spacing, fz = z / spacing;
    float ix = std::floor(fx), iz = std::floor(fz);
    float tx = Smooth01(fx - ix), tz = Smooth01(fz - iz);
    int cx = static_cast<int>(ix), cz = static_cast<int>(iz);
    float a = Lattice(cx, cz) + (Lattice(cx + 1, cz) - Lattice(cx, cz)) * tx;
    float b = Lattice(cx, cz + 1) + (Lattice(cx + 1, cz + 1) - Lattice(cx, cz + 1)) * tx;
    return a + (b - a) * tz;
}

// A little variation from face to face keeps large flat areas from looking painted.
float Grain(int x, int z) {
    return 0.94f + 0.1f * static_cast<float>(Hash(x, z) & 0xFFu) / 255.0f;
}

constexpr float kLaneHalf = 4.5f;  // metres either side of the racing line
// Metres of the dyed line along each border of the lane. Twice the render grid's spacing, so
// that the coarser levels of detail far down the slope still catch it on every row of samples.
constexpr float kLaneLine = 4.0f;
constexpr float kLineDash = 6.0f;    // metres of line, then as much of a lighter one
constexpr float kCorduroy = 4.0f;    // metres between the grooming's ridges
constexpr float kEdgeWidth = 3.0f;   // metres of the stripe inside the corridor's edge
constexpr float kLampReach = 10.0f;  // metres of ground a lamp lights
constexpr float kShadeReach = 1.7f;  // tree shade reaches this many crown radii

}  // namespace

TerrainPainter::TerrainPainter(const TrackLayout& layout) : layout_(layout) {
    toLight_ = -(engine::Quat::Euler(layout.light.eulerAngles) * engine::Vec3::forward);
    const TerrainGrid& grid = layout.terrain;
    Vector3 size = grid.Size();
    shadeColumns_ = std::max(1, static_cast<int>(std::ceil(size.x / shadeCell_)) + 1);
    shadeRows_ = std::max(1, static_cast<int>(std::ceil(size.z / shadeCell_)) + 1);
    shade_.assign(static_cast<std::size_t>(shadeColumns_) * shadeRows_, 0.0f);
    lampLight_.assign(shade_.size(), 0.0f);

    // Splats a round falloff of a radius around a world point into a grid.
    auto splat = [&](std::vector<float>& into, float x, float z, float radius, float weight) {
        int c0 = static_cast<int>(std::floor((x - radius - grid.origin.x) / shadeCell_));
        int c1 = static_cast<int>(std::ceil((x + radius - grid.origin.x) / shadeCell_));
        int r0 = static_cast<int>(std::floor((z - radius - grid.origin.z) / shadeCell_));
        int r1 = static_cast<int>(std::ceil((z + radius - grid.origin.z) / shadeCell_));
        for (int r = std::max(0, r0); r <= std::min(shadeRows_ - 1, r1); ++r)
            for (int c = std::max(0, c0); c <= std::min(shadeColumns_ - 1, c1); ++c) {
                float dx = grid.origin.x + static_cast<float>(c) * shadeCell_ - x;
                float dz = grid.origin.z + static_cast<float>(r) * shadeCell_ - z;
                float d = std::sqrt(dx * dx + dz * dz) / radius;
                if (d < 1.0f)
                    into[static_cast<std::size_t>(r) * shadeColumns_ + c] +=
                        weight * (1.0f - d * d);
            }
    };
    // The shade falls away from the light, the further the taller the tree.
    Vector3 away = Vector3(-toLight_.x, 0.0f, -toLight_.z);
    for (const TreePlacement& t : layout.trees) {
        Vector3 at = t.position + away * (t.height * 0.35f);
        splat(shade_, at.x, at.z, t.crownRadius * kShadeReach, 0.8f);
    }
    for (const Vector3& lamp : layout.lamps) splat(lampLight_, lamp.x, lamp.z, kLampReach, 1.0f);
}

namespace {

float Bilinear(const std::vector<float>& g, int columns, int rows, float fx, float fz) {
    fx = std::clamp(fx, 0.0f, static_cast<float>(columns - 1));
    fz = std::clamp(fz, 0.0f, static_cast<float>(rows - 1));
    int ix = std::min(static_cast<int>(fx), std::max(0, columns - 2));
    int iz = std::min(static_cast<int>(fz), std::max(0, rows - 2));
    if (columns < 2 || rows < 2) return g.empty() ? 0.0f : g[0];
    float tx = fx - static_cast<float>(ix), tz = fz - static_cast<float>(iz);
    auto v = [&](int c, int r) { return g[static_cast<std::size_t>(r) * columns + c]; };
    float a = v(ix, iz) + (v(ix + 1, iz) - v(ix, iz)) * tx;
    float b = v(ix, iz + 1) + (v(ix + 1, iz + 1) - v(ix, iz + 1)) * tx;
    return a + (b - a) * tz;
}

}  // namespace

float TerrainPainter::TreeShade(float x, float z) const {
    const Vector3& o = layout_.terrain.origin;
    float s =
        Bilinear(shade_, shadeColumns_, shadeRows_, (x - o.x) / shadeCell_, (z - o.z) / shadeCell_);
    return std::min(1.0f, s);
}

float TerrainPainter::LampLight(float x, float z) const {
    if (layout_.lamps.empty()) return 0.0f;
    const Vector3& o = layout_.terrain.origin;
    return std::min(1.0f, Bilinear(lampLight_, shadeColumns_, shadeRows_, (x - o.x) / shadeCell_,
                                   (z - o.z) / shadeCell_));
}

float TerrainPainter::Cavity(float x, float z, float y) const {
    const TerrainGrid& g = layout_.terrain;
    constexpr float d = 6.0f;
    float around = g.SurfaceHeight(x - d, z) + g.SurfaceHeight(x + d, z) +
                   g.SurfaceHeight(x, z - d) + g.SurfaceHeight(x, z + d);
    return y - around * 0.25f;
}

engine::Color TerrainPainter::Color(const render::TerrainSample& s) const {
    const TrackPalette& p = layout_.palette;
    Vector3 world = s.position + layout_.terrain.origin;
    CorridorPosition at = layout_.Corridor(world);
    float a = std::fabs(at.offset), hw = at.halfWidth;
    bool onCourse = a < hw;

    // The surface: lane, corridor with the ruts, edge stripe, banks, the hills beyond.
    Colour c;
    // How much the slow patches and the hollows may darken the ground: the lane and its lines
    // keep their tone, so they read as one band down the slope.
    float weathering = 1.0f;
    if (a < kLaneHalf) {
        // Groomed snow (or a beaten path) with ridges across it every few metres: they stream
        // past under the wheels and show the speed.
        bool ridge = static_cast<int>(std::floor(at.along / kCorduroy)) % 2 == 0;
        c = Scale(p.lane, ridge ? 1.05f : 0.93f);
        weathering = 0.35f;
    } else if (a < kLaneHalf + kLaneLine) {
        // The lane's borders: a dyed line that draws the course far ahead, every other dash a
        // little paler so that they stream past under the wheels.
        bool dash = static_cast<int>(std::floor(at.along / kLineDash)) % 2 == 0;
        c = dash ? p.laneLine : Blend(p.laneLine, p.lane, 0.3f);
        weathering = 0.25f;
    } else if (a < hw - kEdgeWidth) {
        c = p.corridor;
        // The tracks of earlier riders wander down the corridor either side of the lane.
        for (int k = 1; k <= 3; ++k)
            for (float side : {-1.0f, 1.0f}) {
                float line = side * (kLaneHalf + kLaneLine + 3.5f * static_cast<float>(k) - 1.5f +
                                     2.2f * std::sin(at.along / 17.0f + 1.9f * k + side));
                if (std::fabs(at.offset - line) < 0.9f) c = Blend(c, p.rut, 0.6f);
            }
    } else if (a < hw) {
        c = p.edge;
    } else if (a < hw + 3.0f) {
        c = Blend(p.edge, p.bank, (a - hw) / 3.0f);
    } else {
        c = Blend(p.bank, p.hill, (a - hw - 3.0f) / (TrackGenerator::kBankWidth + 10.0f));
    }
    if (s.slope > 30.0f) c = Blend(c, p.cliff, (s.slope - 30.0f) / 12.0f);

    // Drifts: slow patches of deeper tone, stronger off the groomed course.
    float drift = ValueNoise(world.x, world.z, 19.0f) * 0.65f +
                  ValueNoise(world.x + 311.0f, world.z, 6.0f) * 0.35f;
    float driftGain = (onCourse ? 0.8f : 1.0f) * weathering;
    c = Blend(c, p.hollow, (drift - 0.4f) * p.drift * 8.0f * driftGain);

    // Relief: faces turned towards the light a little brighter, hollows darker than crests.
    float lit = glm::dot(s.normal, toLight_) - toLight_.y;
    float tone = 1.0f + p.relief * lit;
    float cavity = std::clamp(Cavity(world.x, world.z, world.y), -1.5f, 1.5f);
    tone += cavity * (onCourse ? 0.05f : 0.09f);
    c = Scale(c, std::clamp(tone, 0.72f, 1.2f));
    if (cavity < 0.0f) c = Blend(c, p.hollow, -cavity * 0.15f * weathering);

    // Under and near the trees.
    float shade = TreeShade(world.x, world.z);
    if (shade > 0.0f) c = Blend(c, Scale(p.hollow, 0.8f), shade * 0.45f);

    // Pools of light under the lamps of a lit run.
    float lamp = LampLight(world.x, world.z);
    if (lamp > 0.0f) c = Blend(c, p.lampLight, lamp * 0.6f);

    return Scale(c, Grain(s.x, s.z));
}

}  // namespace fw::content
