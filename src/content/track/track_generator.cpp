#include "content/track/track_generator.h"

#include "platform/random.h"

#include <algorithm>
#include <cmath>

namespace fw::content {
namespace {

using engine::Vector3;
using engine::Xorshift128;
using engine::Mathf::Deg2Rad;
using engine::Mathf::Rad2Deg;
using G = TrackGenerator;

// Each feature draws from its own stream, so that adding a rock does not move every tree.
enum Stream : std::uint32_t {
    kCurves = 1,
    kWidth,
    kSlope,
    kBanks,
    kRelief,
    kRamps,
    kObstacles,
    kShake,
    kCoins,
    kForest,
    kLining,
};

Xorshift128 MakeStream(std::uint32_t seed, Stream stream) {
    Xorshift128 rng(seed * 0x9E3779B1u ^ (static_cast<std::uint32_t>(stream) * 0x85EBCA77u));
    // The first outputs of a freshly seeded xorshift still resemble the seed.
    for (int i = 0; i < 8; ++i) rng.NextUInt();
    return rng;
}

float Smooth01(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
float SmoothStep(float a, float b, float x) {
    return Smooth01((x - a) / (b - a));
}

// Smooth random variation along one axis: values in [0, 1] on a lattice, eased in between.
class Noise1D {
public:
    Noise1D(Xorshift128& rng, float spacing, float extent) : spacing_(spacing) {
        int count = static_cast<int>(std::ceil(extent / spacing)) + 3;
        values_.resize(static_cast<std::size_t>(count));
        for (float& v : values_) v = rng.value();
    }
    // t from the start of the range the lattice covers.
    float At(float t) const {
        float f = std::max(t, 0.0f) / spacing_;
        int i = std::min(static_cast<int>(f), static_cast<int>(values_.size()) - 2);
        float a = values_[static_cast<std::size_t>(i)],
              b = values_[static_cast<std::size_t>(i) + 1];
        return a + (b - a) * Smooth01(f - static_cast<float>(i));
    }

private:
    float spacing_;
    std::vector<float> values_;
};

// Smooth random relief over the ground: values in [-1, 1] on a square lattice.
class Noise2D {
public:
    Noise2D(Xorshift128& rng, float spacing, float extentX, float extentZ) : spacing_(spacing) {
        columns_ = static_cast<int>(std::ceil(extentX / spacing)) + 3;
        rows_ = static_cast<int>(std::ceil(extentZ / spacing)) + 3;
        values_.resize(static_cast<std::size_t>(columns_) * rows_);
        for (float& v : values_) v = rng.value() * 2.0f - 1.0f;
    }
    float At(float x, float z) const {
        float fx = std::max(x, 0.0f) / spacing_, fz = std::max(z, 0.0f) / spacing_;
        int ix = std::min(static_cast<int>(fx), columns_ - 2);
        int iz = std::min(static_cast<int>(fz), rows_ - 2);
        float tx = Smooth01(fx - static_cast<float>(ix)),
              tz = Smooth01(fz - static_cast<float>(iz));
        auto v = [&](int cx, int cz) {
            return values_[static_cast<std::size_t>(cz) * columns_ + cx];
        };
        float a = v(ix, iz) + (v(ix + 1, iz) - v(ix, iz)) * tx;
        float b = v(ix, iz + 1) + (v(ix + 1, iz + 1) - v(ix, iz + 1)) * tx;
        return a + (b - a) * tz;
    }

private:
    float spacing_;
    int columns_ = 0, rows_ = 0;
    std::vector<float> values_;
};

// The middle of the riding corridor as a function of z: a few gentle waves that set in after the
// start and fade out before the finish, so that both lie on a straight stretch along +z.
class CentreLine {
public:
    CentreLine(const TrackSpec& desc, Xorshift128& rng) : length_(desc.length) {
        const float shares[2][2] = {{1.0f, 1.0f}, {0.4f, 0.57f}};  // amplitude, wavelength
        for (const auto& s : shares) {
            Wave w;
            w.amplitude = desc.curveAmplitude * s[0];
            float wavelength = desc.curveWavelength * s[1] * rng.Range(0.9f, 1.1f);
            w.k = 2.0f * engine::Mathf::PI / wavelength;
            w.phase = rng.Range(0.0f, 2.0f * engine::Mathf::PI);
            waves_.push_back(w);
        }
        // Keep the bends gentle: no heading beyond 22 degrees off the fall line and no turn
        // tighter than a 90 m radius, whatever the data asks for.
        float maxSlope = 0.0f, maxCurvature = 0.0f;
        for (float z = 0.0f; z <= length_; z += 1.0f) {
            maxSlope = std::max(maxSlope, std::fabs(Derivative(z)));
            float second = (X(z + 1.0f) - 2.0f * X(z) + X(z - 1.0f));
            maxCurvature = std::max(maxCurvature, std::fabs(second));
        }
        float scale = 1.0f;
        if (maxSlope > 0.0f) scale = std::min(scale, std::tan(22.0f * Deg2Rad) / maxSlope);
        if (maxCurvature > 0.0f) scale = std::min(scale, (1.0f / 90.0f) / maxCurvature);
        for (auto& w : waves_) w.amplitude *= scale;
    }

    float X(float z) const {
        float envelope =
            SmoothStep(0.0f, 120.0f, z) * (1.0f - SmoothStep(length_ - G::kFinishStraight - 110.0f,
                                                             length_ - G::kFinishStraight, z));
        if (envelope <= 0.0f) return 0.0f;
        float x = 0.0f;
        for (const auto& w : waves_) x += w.amplitude * std::sin(w.k * z + w.phase);
        return envelope * x;
    }
    float Derivative(float z) const { return X(z + 0.5f) - X(z - 0.5f); }
    // Heading of the line in radians, positive turning towards +x.
    float Heading(float z) const { return std::atan(Derivative(z)); }

private:
    struct Wave {
        float amplitude = 0.0f, k = 0.0f, phase = 0.0f;
    };
    float length_;
    std::vector<Wave> waves_;
};

// One obstacle in the corridor, for keeping the others apart from it.
struct Occupied {
    float x, z, radius;
};

class Builder {
public:
    explicit Builder(const TrackSpec& desc)
        : spec_(desc),
          curvesRng_(MakeStream(desc.seed, kCurves)),
          centre_(desc, curvesRng_),
          widthRng_(MakeStream(desc.seed, kWidth)),
          slopeRng_(MakeStream(desc.seed, kSlope)),
          banksRng_(MakeStream(desc.seed, kBanks)),
          widthNoise_(widthRng_, 160.0f, desc.length + G::kRunUp + G::kRunOut + 20.0f),
          slopeNoise_(slopeRng_, 130.0f, desc.length + G::kRunUp + G::kRunOut + 20.0f),
          leftBank_(banksRng_, 90.0f, desc.length + G::kRunUp + G::kRunOut + 20.0f),
          rightBank_(banksRng_, 90.0f, desc.length + G::kRunUp + G::kRunOut + 20.0f) {
        finishWidth_ = std::clamp(34.0f, desc.widthMin, desc.widthMax);
    }

    TrackLayout Build() {
        TrackLayout layout;
        layout.sceneName = spec_.sceneName;
        layout.isBonusTrack = spec_.isBonusTrack;
        const TrackPalette* palette = TrackPalette::Find(spec_.palette);
        if (!palette) palette = TrackPalette::Find(TrackPalette::kDefaultName);
        layout.palette = *palette;
        layout.tuning = spec_.tuning;
        layout.paths = spec_.paths;
        if (!spec_.valid) return layout;

        L_ = spec_.length;
        layout.startZ = 0.0f;
        layout.finishZ = L_;
        BuildTerrain(layout.terrain);
        terrain_ = &layout.terrain;
        BuildRacingLine(layout);
        BuildMarkersAndView(layout);
        BuildFinish(layout);
        PlaceRamps(layout);
        PlaceCorridorObstacles(layout);
        PlaceShakeZones(layout);
        PlaceCoins(layout);
        PlaceEdgePoles(layout);
        PlaceLiningTrees(layout);
        PlaceForest(layout);
        return layout;
    }

private:
    // --- Shape along the track ------------------------------------------------------------

    float HalfWidth(float z) const {
        z = std::max(z, 0.0f);  // the run-up behind the start keeps the start's width
        float w = spec_.widthMin + (spec_.widthMax - spec_.widthMin) * widthNoise_.At(z - zMin_);
        // The corridor settles to one width for the finish ramps and the plate field.
        float t = SmoothStep(L_ - 120.0f, L_ - 60.0f, z);
        return 0.5f * (w + (finishWidth_ - w) * t);
    }

    // Descent per metre along z: the slope varies a little along the track, levels out for the
    // finish, and rises at the far end so that nothing rolls off the terrain.
    float Descent(float z) const {
        float angle = spec_.slope * (1.0f + 0.35f * (slopeNoise_.At(z - zMin_) * 2.0f - 1.0f));
        angle = std::max(angle, 3.0f);
        angle *= 1.0f - SmoothStep(L_ - 80.0f, L_ - G::kFinishFlat, z);
        float rise = SmoothStep(L_ + G::kFieldLength, L_ + G::kFieldLength + 15.0f, z);
        angle = angle * (1.0f - rise) - 18.0f * rise;
        return std::tan(angle * Deg2Rad);
    }

    // 1 along the ordinary track, 0 where the finish area must be level and smooth.
    float Calm(float z) const { return 1.0f - SmoothStep(L_ - 60.0f, L_ - 40.0f, z); }

    // --- Terrain --------------------------------------------------------------------------

    void BuildTerrain(TerrainGrid& grid) {
        zMin_ = -G::kRunUp - 10.0f;
        zMax_ = L_ + G::kRunOut;
        const float cell = G::kCellSize;
        int rows = static_cast<int>(std::ceil((zMax_ - zMin_) / cell)) + 1;

        rowX_.resize(static_cast<std::size_t>(rows));
        rowCos_.resize(rowX_.size());
        rowHalf_.resize(rowX_.size());
        rowBase_.resize(rowX_.size());
        rowCalm_.resize(rowX_.size());
        rowBankL_.resize(rowX_.size());
        rowBankR_.resize(rowX_.size());
        float minX = 0.0f, maxX = 0.0f, maxHalf = 0.0f, y = 0.0f;
        for (int r = 0; r < rows; ++r) {
            float z = zMin_ + static_cast<float>(r) * cell;
            auto i = static_cast<std::size_t>(r);
            rowX_[i] = centre_.X(z);
            rowCos_[i] = std::cos(centre_.Heading(z));
            rowHalf_[i] = HalfWidth(z);
            rowBase_[i] = y;
            rowCalm_[i] = Calm(z);
            rowBankL_[i] = spec_.bankHeight * (0.75f + 0.5f * leftBank_.At(z - zMin_));
            rowBankR_[i] = spec_.bankHeight * (0.75f + 0.5f * rightBank_.At(z - zMin_));
            y -= Descent(z) * cell;
            minX = std::min(minX, rowX_[i]);
            maxX = std::max(maxX, rowX_[i]);
            maxHalf = std::max(maxHalf, rowHalf_[i]);
        }
        float side = maxHalf + G::kBankWidth + G::kForestDepth;
        xMin_ = std::floor(minX - side);
        float xMax = std::ceil(maxX + side);
        int columns = static_cast<int>(std::ceil((xMax - xMin_) / cell)) + 1;

        Xorshift128 reliefRng = MakeStream(spec_.seed, kRelief);
        float extentX = static_cast<float>(columns) * cell,
              extentZ = static_cast<float>(rows) * cell;
        Noise2D broad(reliefRng, 22.0f, extentX, extentZ);
        Noise2D fine(reliefRng, 7.0f, extentX, extentZ);

        grid.cellSize = cell;
        grid.columns = columns;
        grid.rows = rows;
        grid.heights.assign(static_cast<std::size_t>(columns) * rows, 0.0f);
        const float dish = 0.8f;  // the corridor's edges stand a little higher than its middle
        float lowest = INFINITY;
        for (int r = 0; r < rows; ++r) {
            auto i = static_cast<std::size_t>(r);
            float z = zMin_ + static_cast<float>(r) * cell;
            float hw = rowHalf_[i], calm = rowCalm_[i];
            for (int c = 0; c < columns; ++c) {
                float x = xMin_ + static_cast<float>(c) * cell;
                float across = (x - rowX_[i]) * rowCos_[i];
                float a = std::fabs(across);
                float h = rowBase_[i];
                if (a <= hw) {
                    float t = a / hw;
                    h += dish * calm * t * t;
                } else {
                    float bank = across < 0.0f ? rowBankL_[i] : rowBankR_[i];
                    h += dish * calm + bank * Smooth01((a - hw) / G::kBankWidth) +
                         std::max(0.0f, a - hw - G::kBankWidth) * 0.22f;
                }
                float lx = x - xMin_, lz = z - zMin_;
                float relief = 0.7f * broad.At(lx, lz) + 0.3f * fine.At(lx, lz);
                float amplitude =
                    0.12f * calm +
                    (2.6f - 0.12f * calm) * Smooth01((a - hw + 2.0f) / (G::kBankWidth + 4.0f));
                h += relief * amplitude;
                grid.heights[i * static_cast<std::size_t>(columns) + static_cast<std::size_t>(c)] =
                    h;
                lowest = std::min(lowest, h);
            }
        }
        for (float& h : grid.heights) h -= lowest;
        grid.origin = Vector3(xMin_, lowest, zMin_);
    }

    // --- Corridor helpers -----------------------------------------------------------------

    Vector3 Ground(float x, float z) const { return {x, terrain_->SurfaceHeight(x, z), z}; }

    // A point offset across the corridor (+ to the right) from the racing line at z.
    Vector3 AcrossAt(float z, float offset) const {
        float heading = centre_.Heading(z);
        float x = centre_.X(z) + offset * std::cos(heading);
        float pz = z - offset * std::sin(heading);
        return Ground(x, pz);
    }

    // Downhill tilt of the ground along the line at z, in degrees.
    float PitchAt(float z) const {
        Vector3 back = Ground(centre_.X(z - 4.0f), z - 4.0f);
        Vector3 front = Ground(centre_.X(z + 4.0f), z + 4.0f);
        float run = std::hypot(front.x - back.x, front.z - back.z);
        return std::atan2(back.y - front.y, run) * Rad2Deg;
    }

    bool Clear(float x, float z, float radius) const {
        for (const auto& o : occupied_)
            if (std::hypot(o.x - x, o.z - z) < o.radius + radius) return false;
        return true;
    }
    // Runs up to and landings behind the ramps stay free of obstacles near the line.
    bool OutsideRampLanes(float z, float offset, float radius) const {
        for (float rz : rampZ_)
            if (z > rz - 20.0f && z < rz + 32.0f && std::fabs(offset) < 9.0f + radius) return false;
        return true;
    }

    // The stretch where obstacles, ramps and coins may go: after the start, before the gate.
    float FeatureStart() const { return 70.0f; }
    float FeatureEnd() const { return L_ - G::kFinishStraight - 10.0f; }

    // --- Line, markers, view --------------------------------------------------------------

    void BuildRacingLine(TrackLayout& layout) {
        int steps = std::max(1, static_cast<int>(std::ceil(L_ / G::kLineStep)));
        for (int i = 0; i <= steps; ++i) {
            float z = std::min(L_, static_cast<float>(i) * G::kLineStep);
            RacingLinePoint p;
            p.position = Ground(centre_.X(z), z);
            p.width = 2.0f * HalfWidth(z);
            layout.racingLine.push_back(p);
        }
    }

    void BuildMarkersAndView(TrackLayout& layout) {
        layout.playerStart.position = Ground(centre_.X(0.0f), 0.0f);
        layout.playerStart.yaw = centre_.Heading(0.0f) * Rad2Deg;
        float fastZ = std::max(0.0f, L_ - G::kFastStartDistance);
        layout.playerStartFast.position = Ground(centre_.X(fastZ), fastZ);
        layout.playerStartFast.yaw = centre_.Heading(fastZ) * Rad2Deg;

        float bannerZ = std::min(G::kBannerDistance, 0.5f * L_);
        layout.startBanner.centre = Ground(centre_.X(bannerZ), bannerZ);
        layout.startBanner.size = Vector3(2.0f * HalfWidth(bannerZ) + 4.0f, 9.0f, 0.5f);
        layout.startBanner.yaw = centre_.Heading(bannerZ) * Rad2Deg;

        Vector3 start = layout.playerStart.position;
        // Behind and above the rider; the ground rises behind the start, so measure from it.
        Vector3 behind = Ground(centre_.X(-4.5f), -4.5f);
        layout.camera.position =
            Vector3(behind.x, std::max(start.y + 2.6f, behind.y + 2.2f), behind.z);
        layout.camera.lookAt = Ground(centre_.X(8.0f), 8.0f) + Vector3(0.0f, 1.0f, 0.0f);
        // The ride's field of view (the preloader gives a track camera the same): wide enough in
        // portrait to see the corridor beside the rider.
        layout.camera.fieldOfView = 105.0f;
        layout.camera.nearClip = 0.3f;
        layout.camera.farClip = std::max(700.0f, layout.palette.fogEnd + 100.0f);

        const TrackPalette& p = layout.palette;
        layout.light.eulerAngles = Vector3(p.lightElevation, p.lightAzimuth, 0.0f);
        layout.light.color = p.light;
        layout.light.intensity = p.lightIntensity;
        layout.light.ambient = p.ambient;
        layout.sky.top = p.skyTop;
        layout.sky.horizon = p.skyHorizon;
        layout.sky.fog = p.fog;
        layout.sky.fogStart = p.fogStart;
        layout.sky.fogEnd = p.fogEnd;
    }

    // --- Finish ---------------------------------------------------------------------------

    void BuildFinish(TrackLayout& layout) {
        FinishArea& f = layout.finish;
        float fieldWidth = 2.0f * HalfWidth(L_);
        Vector3 line = Ground(0.0f, L_);
        f.finishLineCenter = line;
        f.destinationArrowTarget = line + Vector3(0.0f, 3.0f, 0.0f);
        f.fieldWidth = fieldWidth;
        f.fieldStartZ = L_ + 2.0f;
        f.fieldEndZ = L_ + G::kFieldLength;
        // The zone ends at the finish line, so the ride finishes on the lip of the ramps.
        f.finishZone.centre = line + Vector3(0.0f, 10.0f, -1.5f);
        f.finishZone.size = Vector3(fieldWidth + 2.0f * G::kBankWidth, 24.0f, 3.0f);
        Vector3 gate = Ground(0.0f, L_ - G::kGateDistance);
        f.finishGate.centre = gate + Vector3(0.0f, 10.0f, 0.0f);
        f.finishGate.size = Vector3(fieldWidth + 2.0f * G::kBankWidth, 24.0f, 2.0f);

        f.hasPlates = spec_.finishPlates;
        f.hasRamps = spec_.finishPlates;
        if (!f.hasPlates) return;

        // Two kickers of different heights side by side with a gap between them.
        const float gap = 2.0f, margin = 1.0f, rampLength = 12.0f;
        float rampWidth = (fieldWidth - gap - 2.0f * margin) * 0.5f;
        auto makeRamp = [&](float x, float high) {
            RampPlacement r;
            r.position = Ground(x, L_ - rampLength * 0.5f);
            r.position.y -= 0.05f;
            r.width = rampWidth;
            r.length = rampLength;
            r.lowHeight = 0.0f;
            r.highHeight = high;
            return r;
        };
        float rampX = gap * 0.5f + rampWidth * 0.5f;
        f.rampLeft = makeRamp(-rampX, 2.8f);
        f.rampRight = makeRamp(rampX, 1.8f);

        const int base = spec_.plateBase, step = spec_.plateStep;
        const float thick = 0.3f;
        auto plate = [&](float x, float z, float sx, float sz, int amount, PlateType type) {
            PlatePlacement p;
            p.position = Ground(x, z) + Vector3(0.0f, thick * 0.5f, 0.0f);
            p.size = Vector3(sx, thick, sz);
            p.awardAmount = amount;
            p.type = type;
            return p;
        };
        auto rank = [](int i, int count) {  // 0 in the middle, growing outwards
            float mid = 0.5f * static_cast<float>(count - 1);
            return static_cast<int>(std::fabs(static_cast<float>(i) - mid) + 0.001f);
        };
        const float z0 = L_;
        auto& vline = f.layouts[static_cast<int>(PlateLayout::VerticalLine)];
        for (int i = 0; i < 10; ++i)
            vline.push_back(plate(0.0f, z0 + 5.8f + 4.0f * static_cast<float>(i), 8.0f, 3.6f,
                                  base + step * i, PlateType::Ruler));
        auto& hline = f.layouts[static_cast<int>(PlateLayout::HorizontalLine)];
        for (int i = 0; i < 6; ++i)
            hline.push_back(plate((static_cast<float>(i) - 2.5f) * 4.7f, z0 + 14.0f, 4.4f, 16.0f,
                                  base + step * rank(i, 6), PlateType::Ruler));
        auto& vquads = f.layouts[static_cast<int>(PlateLayout::VerticalQuads)];
        for (int row = 0; row < 6; ++row)
            for (int col = 0; col < 2; ++col)
                vquads.push_back(plate(col == 0 ? -2.4f : 2.4f,
                                       z0 + 6.0f + 4.8f * static_cast<float>(row), 4.4f, 4.4f,
                                       base + step * (2 * row + col), PlateType::Darts));
        auto& hquads = f.layouts[static_cast<int>(PlateLayout::HorizontalQuads)];
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 6; ++col)
                hquads.push_back(plate((static_cast<float>(col) - 2.5f) * 4.7f,
                                       z0 + 8.0f + 4.8f * static_cast<float>(row), 4.4f, 4.4f,
                                       base + step * (rank(col, 6) + 3 * row), PlateType::Darts));
    }

    // --- Corridor features ----------------------------------------------------------------

    void PlaceRamps(TrackLayout& layout) {
        int n = spec_.ramps;
        float lo = FeatureStart() + 20.0f, hi = FeatureEnd() - 30.0f;
        if (n <= 0 || hi <= lo) return;
        Xorshift128 rng = MakeStream(spec_.seed, kRamps);
        float span = (hi - lo) / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            float z = lo + span * (static_cast<float>(i) + 0.5f + rng.Range(-0.25f, 0.25f));
            RampPlacement r;
            r.position = Ground(centre_.X(z), z);
            r.position.y -= 0.05f;  // sunk a little so that no seam opens on the slope
            r.yaw = centre_.Heading(z) * Rad2Deg;
            r.pitch = PitchAt(z);
            r.width = 7.0f;
            r.length = 8.0f;
            r.lowHeight = 0.0f;
            r.highHeight = spec_.rampHeight * rng.Range(0.85f, 1.15f);
            layout.ramps.push_back(r);
            rampZ_.push_back(z);
            occupied_.push_back({r.position.x, z, 5.0f});
        }
    }

    // Draws a spot in the corridor off the racing line for an obstacle of the given radius, or
    // nothing when the corridor has no room left.
    bool DrawCorridorSpot(Xorshift128& rng, float radius, float spacing, float& z, float& offset) {
        float lo = FeatureStart(), hi = FeatureEnd();
        if (hi <= lo) return false;
        for (int attempt = 0; attempt < 60; ++attempt) {
            z = rng.Range(lo, hi);
            float hw = HalfWidth(z);
            float inner = G::kClearLane + radius + 0.5f, outer = hw - radius - 1.0f;
            if (outer <= inner) continue;
            offset = rng.Range(inner, outer) * (rng.value() < 0.5f ? -1.0f : 1.0f);
            if (!OutsideRampLanes(z, offset, radius)) continue;
            Vector3 p = AcrossAt(z, offset);
            if (!Clear(p.x, p.z, radius + spacing)) continue;
            return true;
        }
        return false;
    }

    void PlaceCorridorObstacles(TrackLayout& layout) {
        Xorshift128 rng = MakeStream(spec_.seed, kObstacles);
        for (int i = 0; i < spec_.treesInCorridor; ++i) {
            TreePlacement t;
            t.height = rng.Range(7.0f, 11.0f);
            t.crownRadius = t.height * 0.26f;
            t.trunkRadius = 0.3f;
            t.pine = rng.value() < layout.palette.pineShare;
            t.shade = rng.Range(0, static_cast<int>(layout.palette.foliage.size()));
            float z, offset;
            if (!DrawCorridorSpot(rng, t.crownRadius, 6.0f, z, offset)) break;
            t.position = AcrossAt(z, offset);
            t.position.y -= 0.3f;
            t.inCorridor = true;
            t.solid = true;
            layout.trees.push_back(t);
            occupied_.push_back({t.position.x, t.position.z, t.crownRadius});
        }
        for (int i = 0; i < spec_.rocks; ++i) {
            float radius = rng.Range(0.7f, 1.5f);
            float z, offset;
            if (!DrawCorridorSpot(rng, radius, 6.0f, z, offset)) break;
            DangerPlacement d;
            d.kind = DangerKind::Rock;
            d.size = Vector3(2.0f * radius * rng.Range(0.95f, 1.25f),
                             2.0f * radius * rng.Range(0.6f, 0.85f),
                             2.0f * radius * rng.Range(0.95f, 1.25f));
            d.position = AcrossAt(z, offset) + Vector3(0.0f, d.size.y * 0.3f, 0.0f);
            d.yaw = rng.Range(0.0f, 360.0f);
            d.inCorridor = true;
            layout.dangers.push_back(d);
            occupied_.push_back({d.position.x, d.position.z, radius * 1.25f});
        }
        for (int i = 0; i < spec_.logs; ++i) PlaceLog(layout, rng);
    }

    // A log lies across one side of the corridor, from near the racing line out to the edge.
    void PlaceLog(TrackLayout& layout, Xorshift128& rng) {
        float lo = FeatureStart(), hi = FeatureEnd();
        if (hi <= lo) return;
        for (int attempt = 0; attempt < 60; ++attempt) {
            float z = rng.Range(lo, hi);
            float hw = HalfWidth(z);
            float side = rng.value() < 0.5f ? -1.0f : 1.0f;
            float radius = rng.Range(0.35f, 0.5f);
            float inner = G::kClearLane + radius + 1.0f;
            float length = std::min(rng.Range(5.0f, 8.5f), hw - inner - 0.5f);
            if (length < 3.0f) continue;
            float slack = hw - inner - length;
            float innerEnd = inner + rng.Range(0.0f, std::max(0.0f, slack));
            float mid = side * (innerEnd + 0.5f * length);
            if (!OutsideRampLanes(z, std::fabs(mid) - 0.5f * length, radius)) continue;
            Vector3 a = AcrossAt(z, side * innerEnd);
            Vector3 b = AcrossAt(z, side * (innerEnd + length));
            Vector3 centre = (a + b) * 0.5f;
            if (!Clear(centre.x, centre.z, 0.5f * length + 5.0f)) continue;
            DangerPlacement d;
            d.kind = DangerKind::Log;
            d.size = Vector3(2.0f * radius, 2.0f * radius, length);
            // Local z along the log, pointing from its inner to its outer end.
            Vector3 dir = b - a;
            d.yaw = std::atan2(dir.x, dir.z) * Rad2Deg;
            d.position = centre + Vector3(0.0f, radius - 0.1f, 0.0f);
            d.pitch = std::atan2(a.y - b.y, std::hypot(dir.x, dir.z)) * Rad2Deg;
            d.inCorridor = true;
            layout.dangers.push_back(d);
            occupied_.push_back({centre.x, centre.z, 0.5f * length});
            return;
        }
    }

    void PlaceShakeZones(TrackLayout& layout) {
        int n = spec_.rockShakeZones;
        float lo = FeatureStart(), hi = FeatureEnd();
        if (n <= 0 || hi <= lo) return;
        Xorshift128 rng = MakeStream(spec_.seed, kShake);
        float span = (hi - lo) / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            float z = lo + span * (static_cast<float>(i) + rng.Range(0.2f, 0.8f));
            float hw = HalfWidth(z);
            TriggerBox box;
            box.centre = Ground(centre_.X(z), z) + Vector3(0.0f, 5.0f, 0.0f);
            box.size = Vector3(2.0f * hw + 10.0f, 14.0f, 8.0f);
            box.yaw = centre_.Heading(z) * Rad2Deg;
            layout.rockShakeZones.push_back(box);
            // Boulders on the banks above the zone are what shakes loose.
            int boulders = rng.Range(3, 6);
            for (int b = 0; b < boulders; ++b) {
                float side = b % 2 == 0 ? -1.0f : 1.0f;
                float along = z + rng.Range(-10.0f, 10.0f);
                float offset = side * (HalfWidth(along) + rng.Range(4.0f, 14.0f));
                DangerPlacement d;
                d.kind = DangerKind::Rock;
                float size = rng.Range(1.8f, 3.6f);
                d.size = Vector3(size * rng.Range(0.9f, 1.2f), size * rng.Range(0.6f, 0.9f),
                                 size * rng.Range(0.9f, 1.2f));
                d.position = AcrossAt(along, offset) + Vector3(0.0f, d.size.y * 0.25f, 0.0f);
                d.yaw = rng.Range(0.0f, 360.0f);
                d.inCorridor = false;
                layout.dangers.push_back(d);
            }
        }
    }

    void PlaceCoins(TrackLayout& layout) {
        float lo = FeatureStart(), hi = FeatureEnd() - 20.0f;
        if (spec_.coinGroups <= 0 || hi <= lo) return;
        Xorshift128 rng = MakeStream(spec_.seed, kCoins);
        const int perGroup = 5;
        const float spacing = 3.5f;
        std::vector<std::pair<float, float>> taken;  // z ranges of the groups placed
        for (int g = 0; g < spec_.coinGroups; ++g) {
            for (int attempt = 0; attempt < 40; ++attempt) {
                float z = rng.Range(lo, hi);
                float zEnd = z + spacing * static_cast<float>(perGroup - 1);
                float choice = rng.value();
                float offset = choice < 0.5f ? 0.0f : (choice < 0.75f ? -6.0f : 6.0f);
                bool free = true;
                for (auto [a, b] : taken)
                    if (z < b + 10.0f && zEnd > a - 10.0f) free = false;
                for (float rz : rampZ_)
                    if (z < rz + 30.0f && zEnd > rz - 15.0f) free = false;
                if (!free) continue;
                std::vector<Vector3> group;
                for (int c = 0; c < perGroup && free; ++c) {
                    float cz = z + spacing * static_cast<float>(c);
                    Vector3 p = AcrossAt(cz, offset) + Vector3(0.0f, 1.0f, 0.0f);
                    if (!Clear(p.x, p.z, 1.5f)) free = false;
                    group.push_back(p);
                }
                if (!free) continue;
                layout.coins.insert(layout.coins.end(), group.begin(), group.end());
                taken.emplace_back(z, zEnd);
                break;
            }
        }
    }

    // Marker poles stand along both edges of the corridor, as on a race piste.
    void PlaceEdgePoles(TrackLayout& layout) {
        float gateZ = L_ - G::kGateDistance;
        for (float z = 10.0f; z < gateZ - 6.0f; z += 12.0f)
            for (float side : {-1.0f, 1.0f})
                layout.edgePoles.push_back(AcrossAt(z, side * (HalfWidth(z) + 0.6f)));
    }

    // --- Forest ---------------------------------------------------------------------------

    // Where a ground position lies across the corridor, from the terrain's per-row data.
    float AcrossOf(float x, float z, float& halfWidth) const {
        int r = std::clamp(static_cast<int>(std::lround((z - zMin_) / G::kCellSize)), 0,
                           static_cast<int>(rowX_.size()) - 1);
        auto i = static_cast<std::size_t>(r);
        halfWidth = rowHalf_[i];
        return (x - rowX_[i]) * rowCos_[i];
    }

    TreePlacement MakeTree(Xorshift128& rng, const TrackLayout& layout, float x, float z,
                           float across, float hw) {
        TreePlacement t;
        t.pine = rng.value() < layout.palette.pineShare;
        t.height = t.pine ? rng.Range(6.5f, 13.0f) : rng.Range(5.0f, 9.0f);
        t.crownRadius = t.height * (t.pine ? 0.26f : 0.36f);
        t.trunkRadius = rng.Range(0.2f, 0.34f);
        t.shade = rng.Range(0, static_cast<int>(layout.palette.foliage.size()));
        t.position = Ground(x, z);
        t.position.y -= 0.3f;  // no gap opens under the trunk on a slope
        t.solid = std::fabs(across) < hw + G::kBankWidth + 6.0f;
        return t;
    }

    void PlaceLiningTrees(TrackLayout& layout) {
        if (spec_.treeDensity <= 0.0f) return;
        Xorshift128 rng = MakeStream(spec_.seed, kLining);
        float gateZ = L_ - G::kGateDistance, bannerZ = std::min(G::kBannerDistance, 0.5f * L_);
        for (float side : {-1.0f, 1.0f}) {
            float z = zMin_ + 4.0f;
            while (z < zMax_ - 4.0f) {
                z += rng.Range(4.0f, 7.0f) / std::min(1.0f, std::max(spec_.treeDensity, 0.3f));
                // Room for the posts of the arches over the start and the finish gate.
                if (std::fabs(z - gateZ) < 5.0f || std::fabs(z - bannerZ) < 5.0f) continue;
                float offset = side * (HalfWidth(z) + rng.Range(1.2f, 4.0f));
                Vector3 p = AcrossAt(z, offset);
                if (!terrain_->Contains(p.x, p.z)) continue;
                float hw;
                float across = AcrossOf(p.x, p.z, hw);
                layout.trees.push_back(MakeTree(rng, layout, p.x, p.z, across, hw));
            }
        }
    }

    void PlaceForest(TrackLayout& layout) {
        if (spec_.treeDensity <= 0.0f) return;
        Xorshift128 rng = MakeStream(spec_.seed, kForest);
        float cell = 7.0f / std::sqrt(spec_.treeDensity);
        Vector3 size = terrain_->Size();
        float x0 = terrain_->origin.x, z0 = terrain_->origin.z;
        int nx = static_cast<int>(size.x / cell), nz = static_cast<int>(size.z / cell);
        for (int j = 0; j < nz; ++j) {
            for (int i = 0; i < nx; ++i) {
                float x = x0 + (static_cast<float>(i) + rng.value()) * cell;
                float z = z0 + (static_cast<float>(j) + rng.value()) * cell;
                float keep = rng.value();
                if (x < x0 + 2.0f || x > x0 + size.x - 2.0f || z < z0 + 2.0f ||
                    z > z0 + size.z - 2.0f)
                    continue;
                float hw;
                float across = AcrossOf(x, z, hw);
                float a = std::fabs(across);
                if (a < hw + 4.5f) continue;  // the corridor and the lining row
                float chance = a < hw + G::kBankWidth + 20.0f ? 0.9f : 0.6f;
                if (keep > chance) continue;
                layout.trees.push_back(MakeTree(rng, layout, x, z, across, hw));
            }
        }
    }

    const TrackSpec& spec_;
    Xorshift128 curvesRng_;
    CentreLine centre_;
    Xorshift128 widthRng_, slopeRng_, banksRng_;
    Noise1D widthNoise_, slopeNoise_, leftBank_, rightBank_;
    float finishWidth_ = 34.0f;
    float L_ = 0.0f;
    float zMin_ = 0.0f, zMax_ = 0.0f, xMin_ = 0.0f;
    std::vector<float> rowX_, rowCos_, rowHalf_, rowBase_, rowCalm_, rowBankL_, rowBankR_;
    const TerrainGrid* terrain_ = nullptr;
    std::vector<Occupied> occupied_;
    std::vector<float> rampZ_;
};

}  // namespace

TrackLayout TrackGenerator::Generate(const TrackSpec& desc) {
    return Builder(desc).Build();
}

}  // namespace fw::content
