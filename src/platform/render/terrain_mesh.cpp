#include "platform/render/terrain_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/log.h"
#include "platform/parallel_work.h"

namespace fw::render {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kMaxLod = 16;

// Log lines name the builder entry points the game calls (MeshBuilder::Terrain, ...).
int CheckCount(const char* who, const char* what, int value, int least, int most) {
    if (value < least) {
        engine::Log::Warning("MeshBuilder::{}: {} {} raised to {}", who, what, value, least);
        return least;
    }
    if (value > most) {
        engine::Log::Warning("MeshBuilder::{}: {} {} lowered to {}", who, what, value, most);
        return most;
    }
    return value;
}

// Sample indices a level of detail keeps between first and last (both kept).
std::vector<int> LodIndices(int first, int last, int lod) {
    std::vector<int> out;
    int step = 1 << lod;
    for (int i = first; i < last; i += step) out.push_back(i);
    out.push_back(last);
    return out;
}

glm::vec3 GridNormal(const HeightGrid& grid, glm::vec2 cell, int x, int z) {
    int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, grid.columns - 1);
    int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, grid.rows - 1);
    float dx = (grid.At(x1, z) - grid.At(x0, z)) / (static_cast<float>(x1 - x0) * cell.x);
    float dz = (grid.At(x, z1) - grid.At(x, z0)) / (static_cast<float>(z1 - z0) * cell.y);
    return glm::normalize(glm::vec3(-dx, 1.0f, -dz));
}

float SlopeDegrees(glm::vec3 normal) {
    return std::acos(std::clamp(normal.y, -1.0f, 1.0f)) * (180.0f / kPi);
}

struct CheckedTerrain {
    bool ok = false;
    glm::vec2 cell{1.0f};
};

CheckedTerrain CheckTerrain(const HeightGrid& grid, const TerrainOptions& options,
                            const char* who) {
    CheckedTerrain out;
    if (!grid.IsValid()) {
        engine::Log::Error("MeshBuilder::{}: height grid {} x {} with {} heights is not usable",
                           who, grid.columns, grid.rows, grid.heights.size());
        return out;
    }
    out.cell = options.cellSize;
    if (!(out.cell.x > 0.0f) || !(out.cell.y > 0.0f) || !std::isfinite(out.cell.x) ||
        !std::isfinite(out.cell.y)) {
        engine::Log::Warning("MeshBuilder::{}: cell size {} x {} is not positive; 1 x 1 used", who,
                             out.cell.x, out.cell.y);
        out.cell = glm::vec2(1.0f);
    }
    out.ok = true;
    return out;
}

Color WhiteOr(const TerrainOptions& options, const TerrainSample& s) {
    return options.color ? options.color(s) : Color{1.0f, 1.0f, 1.0f, 1.0f};
}

// The colour the callback gives the grid sample (x, z), with the sample's own normal.
Color SampleColor(const HeightGrid& grid, const TerrainOptions& options, glm::vec2 cell, int x,
                  int z) {
    const glm::vec3 p = options.origin + glm::vec3(static_cast<float>(x) * cell.x, grid.At(x, z),
                                                   static_cast<float>(z) * cell.y);
    const glm::vec3 n = GridNormal(grid, cell, x, z);
    return WhiteOr(options, {p, n, SlopeDegrees(n), x, z});
}

// The colours of the grid's samples, each asked of the callback once: a chunked terrain meets
// the same sample in every level of detail and along the edges its chunks share, and a sample's
// colour depends on the sample alone. They are all worked out before the chunks are built (row
// by row, side by side), so the chunks, built side by side too, only read them.
class SampleColors {
public:
    // With a colour per face only the samples on the chunks' edges keep theirs (the skirts hang
    // from them), so only those are asked; otherwise every sample is.
    SampleColors(const HeightGrid& grid, const TerrainOptions& options, glm::vec2 cell,
                 int chunkCells, bool edgesOnly)
        : columns_(grid.columns), colors_(grid.heights.size()), known_(grid.heights.size(), 0) {
        auto onEdge = [&](int i, int last) { return i % chunkCells == 0 || i == last; };
        engine::ParallelWork::For(static_cast<std::size_t>(grid.rows), [&](std::size_t row) {
            const int z = static_cast<int>(row);
            const bool edgeRow = onEdge(z, grid.rows - 1);
            for (int x = 0; x < grid.columns; ++x) {
                if (edgesOnly && !edgeRow && !onEdge(x, grid.columns - 1)) continue;
                const std::size_t i = Index(x, z);
                colors_[i] = SampleColor(grid, options, cell, x, z);
                known_[i] = 1;
            }
        });
    }
    // A sample not worked out above is asked now (and not kept: the chunks read these at once).
    template <typename F>
    Color At(int x, int z, F&& compute) const {
        const std::size_t i = Index(x, z);
        return known_[i] ? colors_[i] : compute();
    }

private:
    std::size_t Index(int x, int z) const {
        return static_cast<std::size_t>(z) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(x);
    }

    int columns_;
    std::vector<Color> colors_;
    std::vector<unsigned char> known_;
};

// The same face normal as the mesh's own flat shading works out, so a patch built flat directly
// is the mesh that shading its indexed form would give.
glm::vec3 FlatFaceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    return len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
}

// One rectangular patch of the terrain through the given sample columns and rows; sampleColors
// (may be null) holds the colours of samples already asked.
Mesh TerrainPatch(const HeightGrid& grid, const TerrainOptions& options, glm::vec2 cell,
                  const std::vector<int>& xs, const std::vector<int>& zs,
                  const SampleColors* sampleColors) {
    const int nx = static_cast<int>(xs.size());
    const int nz = static_cast<int>(zs.size());
    auto position = [&](int x, int z) {
        return options.origin + glm::vec3(static_cast<float>(x) * cell.x, grid.At(x, z),
                                          static_cast<float>(z) * cell.y);
    };
    auto colorOf = [&](const TerrainSample& s) { return WhiteOr(options, s); };
    const bool flat = options.shading == Shading::Flat;
    // Flat shading replaces the vertex normals by face normals, so they are only worked out for
    // the colours that need them.
    const bool keepNormals = !flat;

    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    const std::size_t samples = static_cast<std::size_t>(nx) * static_cast<std::size_t>(nz);
    positions.reserve(samples);
    uvs.reserve(samples);
    colors.reserve(samples);
    if (keepNormals) normals.reserve(samples);
    const float spanX = static_cast<float>(grid.columns - 1) * cell.x;
    const float spanZ = static_cast<float>(grid.rows - 1) * cell.y;
    // With a colour per face the surface's own vertex colours are all replaced below; only the
    // edge vertices keep theirs, for the skirt hung from them.
    const bool faceColored = flat && options.coloring == TerrainColoring::PerFace;
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            int x = xs[i], z = zs[j];
            glm::vec3 p = position(x, z);
            positions.push_back(p);
            if (keepNormals) normals.push_back(GridNormal(grid, cell, x, z));
            uvs.push_back(
                {static_cast<float>(x) * cell.x / spanX, static_cast<float>(z) * cell.y / spanZ});
            const bool edge = i == 0 || j == 0 || i == nx - 1 || j == nz - 1;
            if (faceColored && !edge) {
                colors.push_back(Color{1.0f, 1.0f, 1.0f, 1.0f});
                continue;
            }
            auto compute = [&] {
                glm::vec3 n = keepNormals ? normals.back() : GridNormal(grid, cell, x, z);
                return colorOf({p, n, SlopeDegrees(n), x, z});
            };
            colors.push_back(sampleColors ? sampleColors->At(x, z, compute) : compute());
        }
    }
    auto id = [nx](int i, int j) { return static_cast<std::uint32_t>(j * nx + i); };
    indices.reserve(static_cast<std::size_t>(nx - 1) * static_cast<std::size_t>(nz - 1) * 6 +
                    (options.skirtDepth > 0.0f ? 12 * static_cast<std::size_t>(nx + nz) : 0));
    for (int j = 0; j + 1 < nz; ++j) {
        for (int i = 0; i + 1 < nx; ++i) {
            std::uint32_t a = id(i, j), b = id(i, j + 1), c = id(i + 1, j + 1), d = id(i + 1, j);
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
    }
    const std::size_t surfaceTriangles = indices.size() / 3;

    if (options.skirtDepth > 0.0f) {
        glm::vec3 centre = (positions.front() + positions.back()) * 0.5f;
        // Each edge as a chain of top vertices; the curtain hangs straight down from it.
        std::array<std::vector<std::uint32_t>, 4> edges;
        for (int i = 0; i < nx; ++i) {
            edges[0].push_back(id(i, 0));
            edges[1].push_back(id(i, nz - 1));
        }
        for (int j = 0; j < nz; ++j) {
            edges[2].push_back(id(0, j));
            edges[3].push_back(id(nx - 1, j));
        }
        for (const auto& edge : edges) {
            for (std::size_t k = 0; k + 1 < edge.size(); ++k) {
                std::uint32_t top0 = edge[k], top1 = edge[k + 1];
                glm::vec3 down(0.0f, options.skirtDepth, 0.0f);
                auto base = static_cast<std::uint32_t>(positions.size());
                for (std::uint32_t t : {top0, top1}) {
                    positions.push_back(positions[t] - down);
                    if (keepNormals) normals.push_back(normals[t]);
                    uvs.push_back(uvs[t]);
                    colors.push_back(colors[t]);
                }
                std::uint32_t bottom0 = base, bottom1 = base + 1;
                glm::vec3 p0 = positions[top0], p1 = positions[top1];
                glm::vec3 n = glm::cross(p1 - p0, positions[bottom0] - p0);
                glm::vec3 outward = (p0 + p1) * 0.5f - centre;
                outward.y = 0.0f;
                if (glm::dot(n, outward) >= 0.0f) {
                    indices.insert(indices.end(), {top0, top1, bottom0, top1, bottom1, bottom0});
                } else {
                    indices.insert(indices.end(), {top0, bottom0, top1, top1, bottom0, bottom1});
                }
            }
        }
    }

    Mesh mesh;
    mesh.SetName("Terrain");
    if (!flat) {
        mesh.SetVertices(std::move(positions));
        mesh.SetNormals(std::move(normals));
        mesh.SetUv(std::move(uvs));
        mesh.SetColors(std::move(colors));
        mesh.SetTriangles(std::move(indices));
        if (options.coloring == TerrainColoring::PerFace) {
            engine::Log::Warning(
                "MeshBuilder::Terrain: per-face colours need flat shading; per-vertex used");
        }
        return mesh;
    }

    // Flat: every triangle gets its own three corners carrying the face normal, in the order of
    // the triangles.
    const std::size_t corners = indices.size();
    std::vector<glm::vec3> flatPositions(corners), flatNormals(corners);
    std::vector<glm::vec2> flatUvs(corners);
    std::vector<Color> flatColors(corners);
    std::vector<std::uint32_t> flatIndices(corners);
    for (std::size_t t = 0; t < corners; t += 3) {
        const std::uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        const glm::vec3 n = FlatFaceNormal(positions[a], positions[b], positions[c]);
        if (faceColored && t / 3 < surfaceTriangles) {
            const glm::vec3 centre = (positions[a] + positions[b] + positions[c]) / 3.0f;
            const glm::vec3 local = centre - options.origin;
            int cx = std::clamp(static_cast<int>(local.x / cell.x), 0, grid.columns - 2);
            int cz = std::clamp(static_cast<int>(local.z / cell.y), 0, grid.rows - 2);
            const Color face = colorOf({centre, n, SlopeDegrees(n), cx, cz});
            flatColors[t] = flatColors[t + 1] = flatColors[t + 2] = face;
        } else {
            flatColors[t] = colors[a];
            flatColors[t + 1] = colors[b];
            flatColors[t + 2] = colors[c];
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t src = indices[t + k];
            flatPositions[t + k] = positions[src];
            flatNormals[t + k] = n;
            flatUvs[t + k] = uvs[src];
            flatIndices[t + k] = static_cast<std::uint32_t>(t + k);
        }
    }
    mesh.SetVertices(std::move(flatPositions));
    mesh.SetNormals(std::move(flatNormals));
    mesh.SetUv(std::move(flatUvs));
    mesh.SetColors(std::move(flatColors));
    mesh.SetTriangles(std::move(flatIndices));
    return mesh;
}

int CheckLod(const char* who, int lod) {
    return CheckCount(who, "lod", lod, 0, kMaxLod);
}

}  // namespace

HeightGrid::HeightGrid(int columns_, int rows_, float fill)
    : columns(std::max(columns_, 0)),
      rows(std::max(rows_, 0)),
      heights(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), fill) {}

bool HeightGrid::IsValid() const {
    return columns >= 2 && rows >= 2 &&
           heights.size() == static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
}

int TerrainChunks::LodForDistance(float distance, int lodCount) const {
    int lod = 0;
    for (float limit : lodDistances) {
        if (distance > limit) ++lod;
    }
    return std::clamp(lod, 0, std::max(lodCount - 1, 0));
}

int TerrainChunks::LodFor(const TerrainChunk& chunk, glm::vec3 viewer) const {
    return LodForDistance(std::sqrt(chunk.bounds.SqrDistance(viewer)),
                          static_cast<int>(chunk.lods.size()));
}

int TerrainMesh::LodSampleCount(int samples, int lod) {
    if (samples < 2) return std::max(samples, 0);
    return static_cast<int>(LodIndices(0, samples - 1, std::clamp(lod, 0, kMaxLod)).size());
}

Mesh TerrainMesh::Build(const HeightGrid& grid, const TerrainOptions& options) {
    CheckedTerrain checked = CheckTerrain(grid, options, "Terrain");
    if (!checked.ok) {
        Mesh empty;
        empty.SetName("Terrain");
        return empty;
    }
    int lod = CheckLod("Terrain", options.lod);
    return TerrainPatch(grid, options, checked.cell, LodIndices(0, grid.columns - 1, lod),
                        LodIndices(0, grid.rows - 1, lod), nullptr);
}

TerrainChunks TerrainMesh::BuildChunked(const HeightGrid& grid,
                                        const TerrainChunkOptions& options) {
    TerrainChunks out;
    out.lodDistances = options.lodDistances;
    CheckedTerrain checked = CheckTerrain(grid, options.terrain, "TerrainChunked");
    if (!checked.ok) return out;
    int cells = CheckCount("TerrainChunked", "chunk cells", options.chunkCells, 1, 1 << 16);
    int lodCount = CheckCount("TerrainChunked", "lod count", options.lodCount, 1, kMaxLod + 1);
    if (cells % (1 << (lodCount - 1)) != 0) {
        // Then a coarse level's samples do not line up with its neighbour's at the shared edge.
        engine::Log::Warning(
            "MeshBuilder::TerrainChunked: {} cells per chunk is not a multiple of {}; "
            "coarse chunk edges will not meet",
            cells, 1 << (lodCount - 1));
    }
    const bool edgesOnly = options.terrain.shading == Shading::Flat &&
                           options.terrain.coloring == TerrainColoring::PerFace;
    const SampleColors sampleColors(grid, options.terrain, checked.cell, cells, edgesOnly);
    out.chunksX = (grid.columns - 2) / cells + 1;
    out.chunksZ = (grid.rows - 2) / cells + 1;
    out.chunks.resize(static_cast<std::size_t>(out.chunksX) *
                      static_cast<std::size_t>(out.chunksZ));
    // Every chunk reads the grid and the colours and writes only itself.
    engine::ParallelWork::For(out.chunks.size(), [&](std::size_t index) {
        TerrainChunk& chunk = out.chunks[index];
        chunk.chunkX = static_cast<int>(index % static_cast<std::size_t>(out.chunksX));
        chunk.chunkZ = static_cast<int>(index / static_cast<std::size_t>(out.chunksX));
        chunk.firstColumn = chunk.chunkX * cells;
        chunk.lastColumn = std::min(chunk.firstColumn + cells, grid.columns - 1);
        chunk.firstRow = chunk.chunkZ * cells;
        chunk.lastRow = std::min(chunk.firstRow + cells, grid.rows - 1);
        for (int lod = 0; lod < lodCount; ++lod) {
            Mesh mesh = TerrainPatch(grid, options.terrain, checked.cell,
                                     LodIndices(chunk.firstColumn, chunk.lastColumn, lod),
                                     LodIndices(chunk.firstRow, chunk.lastRow, lod), &sampleColors);
            mesh.SetName("TerrainChunk");
            if (options.renderOnly) mesh.MarkRenderOnly();
            if (lod == 0) {
                chunk.bounds = mesh.Bounds();
            } else {
                chunk.bounds.Encapsulate(mesh.Bounds().min);
                chunk.bounds.Encapsulate(mesh.Bounds().max);
            }
            chunk.lods.push_back(std::move(mesh));
        }
    });
    return out;
}

}  // namespace fw::render
