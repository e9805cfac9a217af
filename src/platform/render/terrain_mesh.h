#pragma once
// Height-field terrain for the low-poly look: a regular grid of heights made into one mesh at a
// level of detail, or cut into square chunks that each carry every level, so distant ground
// costs fewer triangles. Colours come from a callback that sees each sample's (or face's)
// position, normal and slope; an optional skirt hides the cracks between chunks of unequal
// detail.
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"

namespace fw::render {

// Heights on a regular grid: columns along x, rows along z, row-major (index z * columns + x).
struct HeightGrid {
    int columns = 0;
    int rows = 0;
    std::vector<float> heights;

    HeightGrid() = default;
    HeightGrid(int columns_, int rows_, float fill = 0.0f);
    float At(int x, int z) const { return heights[static_cast<std::size_t>(z) * columns + x]; }
    float& At(int x, int z) { return heights[static_cast<std::size_t>(z) * columns + x]; }
    // At least 2 x 2 samples and as many heights as samples.
    bool IsValid() const;
};

// What a terrain colour callback gets to decide a colour (snow on flat ground, rock on steep).
struct TerrainSample {
    glm::vec3 position{0.0f};  // in terrain space, origin applied
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float slope = 0.0f;  // degrees from level
    int x = 0;           // grid sample (per-vertex colouring) or cell (per-face), full resolution
    int z = 0;
};

enum class TerrainColoring {
    PerVertex,  // callback at each grid sample, normal from the full-resolution grid
    PerFace,    // callback at each triangle's centre with its face normal: one colour per face
};

struct TerrainOptions {
    glm::vec2 cellSize{1.0f, 1.0f};  // spacing of samples along x and z
    glm::vec3 origin{0.0f};          // position of sample (0, 0) at height 0
    // Level of detail: the mesh takes every 2^lod-th sample (the last row and column always).
    int lod = 0;
    Shading shading = Shading::Flat;
    TerrainColoring coloring = TerrainColoring::PerVertex;
    // White when empty. Asked only for colours that show (per face: each face, and the edge
    // samples whose colour the skirt takes), so it must not depend on being asked; a chunked
    // terrain asks it from several threads at once, so it must change nothing it reads.
    std::function<Color(const TerrainSample&)> color;
    // Depth of a curtain hung from the mesh edges, hiding cracks between chunks of unequal
    // detail; 0 for none.
    float skirtDepth = 0.0f;
};

// One square piece of a chunked terrain with a mesh per level of detail (index = lod).
struct TerrainChunk {
    int chunkX = 0;
    int chunkZ = 0;
    int firstColumn = 0;  // sample range covered, inclusive
    int lastColumn = 0;
    int firstRow = 0;
    int lastRow = 0;
    Aabb bounds;
    std::vector<Mesh> lods;
};

struct TerrainChunkOptions {
    TerrainOptions terrain;  // its lod is ignored: every level from 0 to lodCount - 1 is built
    int chunkCells = 32;     // cells along each side of a chunk
    int lodCount = 3;
    // A chunk whose bounds are farther from the viewer than lodDistances[i] uses at least
    // level i + 1.
    std::vector<float> lodDistances{60.0f, 140.0f};
    // Marks every chunk render-only as soon as it is built (see Mesh::MarkRenderOnly), so a run
    // that draws nothing never holds more than one chunk's vertices.
    bool renderOnly = false;
};

struct TerrainChunks {
    int chunksX = 0;
    int chunksZ = 0;
    std::vector<TerrainChunk> chunks;  // row-major: chunkZ * chunksX + chunkX
    std::vector<float> lodDistances;

    // Level of detail for a chunk seen from viewer (terrain space).
    int LodFor(const TerrainChunk& chunk, glm::vec3 viewer) const;
    int LodForDistance(float distance, int lodCount) const;
};

class TerrainMesh {
public:
    // One mesh at options.lod. An invalid grid gives an empty mesh.
    static Mesh Build(const HeightGrid& grid, const TerrainOptions& options = {});
    // The same terrain cut into square chunks, each with all its levels of detail, in terrain
    // space (draw every chunk with the terrain's transform).
    static TerrainChunks BuildChunked(const HeightGrid& grid,
                                      const TerrainChunkOptions& options = {});
    // How many samples a level of detail keeps along an axis of the given sample count.
    static int LodSampleCount(int samples, int lod);
};

}  // namespace fw::render
