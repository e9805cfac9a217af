#pragma once
#include "platform/mathf.h"

#include <cstdint>
#include <vector>

namespace fw::physics {

// Heights of a terrain on a regular grid: width columns along x and length rows along z,
// spanning size.x by size.z metres; a normalised height of 1 is size.y metres. Shared between a
// Terrain and its TerrainCollider (and the renderer's mesh).
class TerrainData {
public:
    TerrainData();

    // Grid of width x length samples (at least 2 x 2); heights are reset to 0.
    void SetHeightmapResolution(int resolution);
    void SetHeightmapResolution(int width, int length);
    int heightmapWidth() const { return width_; }
    int heightmapLength() const { return length_; }
    int heightmapResolution() const { return width_; }

    engine::Vector3 size() const { return size_; }
    void SetSize(engine::Vector3 size);  // refused unless finite and > 0 on every axis

    // Normalised heights (0 ... 1), row by row: index z * width + x. A list of the wrong length
    // or with non-finite values is refused.
    bool SetHeights(const std::vector<float>& normalised);
    void SetHeight(int x, int z, float normalised);
    // Height of a sample in metres above the terrain's origin.
    float GetHeight(int x, int z) const;
    // Height in metres at normalised coordinates (u along x, v along z, clamped to [0, 1]), on
    // the same two triangles per cell that the collider uses.
    float GetInterpolatedHeight(float u, float v) const;
    // Surface normal at normalised coordinates: the vertex normals of the cell's four corners
    // (from central differences), blended bilinearly and normalised.
    engine::Vector3 GetInterpolatedNormal(float u, float v) const;

    // Heights in metres (what the height-field shape reads) and their range.
    const std::vector<float>& heightsMetres() const { return metres_; }
    float minHeight() const { return minHeight_; }
    float maxHeight() const { return maxHeight_; }
    // Increases with every change of the grid, the size or the heights.
    std::uint64_t version() const { return version_; }

private:
    void Rescale();
    engine::Vector3 VertexNormal(int x, int z) const;
    float Metres(int x, int z) const { return metres_[static_cast<std::size_t>(z) * width_ + x]; }

    int width_ = 0;
    int length_ = 0;
    engine::Vector3 size_{1000.0f, 600.0f, 1000.0f};
    std::vector<float> normalised_;
    std::vector<float> metres_;
    float minHeight_ = 0.0f;
    float maxHeight_ = 0.0f;
    std::uint64_t version_ = 1;
};

}  // namespace fw::physics
