/*
 * Holds a height grid twice: normalised as it was set, and in metres for look-ups and the
 * collider. Each accepted change of grid, size or heights ends in Rescale, which derives the
 * metres, their range and a new version from the normalised values. Refused changes log an error
 * and leave the old state untouched.
 */
#include "platform/physics/terrain_data.h"

#include "platform/log.h"

#include <algorithm>
#include <cmath>

namespace fw::physics {

using engine::Log;
using engine::Vector3;

namespace {
// A full grid of 8193 x 8193 is about 67 million samples, or roughly 268 MB in each of the two
// float arrays.
constexpr int kLargestSide = 8193;
}

TerrainData::TerrainData() {
    // Starting with a real grid means width and length are never below 2, which the look-ups need:
    // they divide by side - 1 and read a neighbouring sample.
    SetHeightmapResolution(33);
}

void TerrainData::SetHeightmapResolution(int resolution) {
    SetHeightmapResolution(resolution, resolution);
}

void TerrainData::SetHeightmapResolution(int width, int length) {
    if (width < 2 || length < 2 || width > kLargestSide || length > kLargestSide) {
        Log::Error("TerrainData: refused a grid of {} x {} samples (2 ... {} per side)", width,
                   length, kLargestSide);
        return;
    }
    width_ = width;
    length_ = length;
    normalised_.assign(static_cast<std::size_t>(width) * length, 0.0f);
    metres_.assign(normalised_.size(), 0.0f);
    Rescale();
}

void TerrainData::SetSize(Vector3 size) {
    if (!engine::Vec3::IsFinite(size) || !(size.x > 0.0f) || !(size.y > 0.0f) || !(size.z > 0.0f)) {
        Log::Error("TerrainData: refused size ({}, {}, {})", size.x, size.y, size.z);
        return;
    }
    size_ = size;
    Rescale();
}

bool TerrainData::SetHeights(const std::vector<float>& normalised) {
    if (normalised.size() != normalised_.size()) {
        Log::Error("TerrainData: refused {} heights for a grid of {} x {}", normalised.size(),
                   width_, length_);
        return false;
    }
    // The whole list is checked before anything is written, so a bad value near the end cannot
    // leave the grid half updated.
    for (float h : normalised)
        if (!std::isfinite(h)) {
            Log::Error("TerrainData: refused heights with a non-finite value");
            return false;
        }
    for (std::size_t i = 0; i < normalised.size(); ++i)
        normalised_[i] = std::clamp(normalised[i], 0.0f, 1.0f);
    Rescale();
    return true;
}

void TerrainData::SetHeight(int x, int z, float normalised) {
    if (x < 0 || z < 0 || x >= width_ || z >= length_ || !std::isfinite(normalised)) {
        Log::Error("TerrainData: refused height {} at ({}, {}) of a {} x {} grid", normalised, x, z,
                   width_, length_);
        return;
    }
    normalised_[static_cast<std::size_t>(z) * width_ + x] = std::clamp(normalised, 0.0f, 1.0f);
    // One changed sample still recomputes the whole grid, because the old minimum or maximum may
    // have been this sample. Use SetHeights for bulk edits.
    Rescale();
}

float TerrainData::GetHeight(int x, int z) const {
    if (x < 0 || z < 0 || x >= width_ || z >= length_) {
        Log::Error("TerrainData: no sample ({}, {}) in a {} x {} grid", x, z, width_, length_);
        return 0.0f;
    }
    return Metres(x, z);
}

void TerrainData::Rescale() {
    float lo = 0.0f, hi = 0.0f;
    for (std::size_t i = 0; i < normalised_.size(); ++i) {
        float m = normalised_[i] * size_.y;
        metres_[i] = m;
        // The first sample seeds the range, so a terrain lying wholly between 20 and 60 m gets a
        // minimum of 20, not 0.
        if (i == 0 || m < lo) lo = m;
        if (i == 0 || m > hi) hi = m;
    }
    minHeight_ = lo;
    maxHeight_ = hi;
    ++version_;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    if (!std::isfinite(u) || !std::isfinite(v)) {
        Log::Error("TerrainData: refused a non-finite height look-up");
        return 0.0f;
    }
    float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(width_ - 1);
    float fz = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(length_ - 1);
    // The cell index stops one short of the last sample. With 33 samples and u = 1, fx is 32, x
    // becomes 31 and tx is 1: the far edge of the last cell, with x + 1 still inside the grid.
    int x = std::min(static_cast<int>(fx), width_ - 2);
    int z = std::min(static_cast<int>(fz), length_ - 2);
    float tx = fx - static_cast<float>(x), tz = fz - static_cast<float>(z);
    float h00 = Metres(x, z), h10 = Metres(x + 1, z), h01 = Metres(x, z + 1),
          h11 = Metres(x + 1, z + 1);
    // The cell's two triangles share the diagonal from (x + 1, z) to (x, z + 1), as in the
    // height-field shape.
    if (tx + tz <= 1.0f) return h00 + tx * (h10 - h00) + tz * (h01 - h00);
    // The far triangle is measured back from h11. With tx = tz = 0.75, h11 = 8, h01 = 4 and h10 =
    // 6 the result is 8 - 1 - 0.5 = 6.5. On the diagonal both formulas agree, so the surface has
    // no step there.
    return h11 + (1.0f - tx) * (h01 - h11) + (1.0f - tz) * (h10 - h11);
}

Vector3 TerrainData::VertexNormal(int x, int z) const {
    float dx = size_.x / static_cast<float>(width_ - 1);
    float dz = size_.z / static_cast<float>(length_ - 1);
    // At the border the missing neighbour is replaced by the sample itself, so the index distance
    // below is 1 instead of 2 and the slope becomes one-sided.
    int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, width_ - 1);
    int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, length_ - 1);
    float slopeX = (Metres(x1, z) - Metres(x0, z)) / (dx * static_cast<float>(x1 - x0));
    float slopeZ = (Metres(x, z1) - Metres(x, z0)) / (dz * static_cast<float>(z1 - z0));
    // A surface rising 1 m per metre along x gives (-1, 1, 0), which normalises to about (-0.71,
    // 0.71, 0).
    return engine::Vec3::Normalized({-slopeX, 1.0f, -slopeZ});
}

Vector3 TerrainData::GetInterpolatedNormal(float u, float v) const {
    if (!std::isfinite(u) || !std::isfinite(v)) {
        Log::Error("TerrainData: refused a non-finite normal look-up");
        return {0, 1, 0};
    }
    float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(width_ - 1);
    float fz = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(length_ - 1);
    int x = std::min(static_cast<int>(fx), width_ - 2);
    int z = std::min(static_cast<int>(fz), length_ - 2);
    float tx = fx - static_cast<float>(x), tz = fz - static_cast<float>(z);
    Vector3 n0 = engine::Vec3::LerpUnclamped(VertexNormal(x, z), VertexNormal(x + 1, z), tx);
    Vector3 n1 =
        engine::Vec3::LerpUnclamped(VertexNormal(x, z + 1), VertexNormal(x + 1, z + 1), tx);
    return engine::Vec3::Normalized(engine::Vec3::LerpUnclamped(n0, n1, tz));
}

}  // namespace fw::physics
