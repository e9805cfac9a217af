#pragma once
// Procedural meshes for the low-poly look: primitives, jump ramps, and merging of coloured parts
// into one mesh (a tree is a trunk and two cones). Height-field terrain is built by TerrainMesh;
// MeshBuilder hands its terrain calls on, so every procedural mesh is asked for in one place.
//
// Primitives are centred on the origin with y as their axis, except the ramp, which stands on
// y = 0. Everything is flat-shaded unless asked otherwise: each triangle then has its own three
// vertices carrying the face normal.
#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"
#include "platform/render/terrain_mesh.h"

namespace fw::render {

struct PrimitiveOptions {
    Shading shading = Shading::Flat;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
};

// A part to merge: a mesh, where it goes, and optionally the colour it takes.
struct MeshPart {
    const Mesh* mesh = nullptr;
    glm::mat4 transform{1.0f};
    std::optional<Color> color;
};

class MeshBuilder {
public:
    // Primitives. Counts below too small for a closed shape are raised to the least that makes
    // one, and sizes that are negative or not finite are corrected, each with a log line.
    static Mesh Box(glm::vec3 size, const PrimitiveOptions& options = {});
    static Mesh Cylinder(float radius, float height, int segments, bool caps = true,
                         const PrimitiveOptions& options = {});
    static Mesh Cone(float radius, float height, int segments, bool cap = true,
                     const PrimitiveOptions& options = {});
    static Mesh UvSphere(float radius, int longitudeSegments, int latitudeSegments,
                         const PrimitiveOptions& options = {});
    static Mesh Icosphere(float radius, int subdivisions, const PrimitiveOptions& options = {});
    // height is the full height including both half-spheres (at least 2 * radius).
    static Mesh Capsule(float radius, float height, int segments, int hemisphereRings,
                        const PrimitiveOptions& options = {});
    // Lies in the xz plane around the y axis.
    static Mesh Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments,
                      const PrimitiveOptions& options = {});
    // A jump ramp: a box of width (x) and length (z) on y = 0 whose top rises from lowHeight at
    // -z to highHeight at +z. A lowHeight of 0 makes a wedge.
    static Mesh Ramp(float width, float length, float lowHeight, float highHeight,
                     const PrimitiveOptions& options = {});

    // Height-field terrain (see TerrainMesh).
    static Mesh Terrain(const HeightGrid& grid, const TerrainOptions& options = {}) {
        return TerrainMesh::Build(grid, options);
    }
    static TerrainChunks TerrainChunked(const HeightGrid& grid,
                                        const TerrainChunkOptions& options = {}) {
        return TerrainMesh::BuildChunked(grid, options);
    }
    static int LodSampleCount(int samples, int lod) {
        return TerrainMesh::LodSampleCount(samples, lod);
    }

    // Merging: add parts, then take the mesh.
    MeshBuilder& Add(const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f),
                     const std::optional<Color>& color = std::nullopt);
    const Mesh& Current() const { return merged_; }
    // Hands over the merged mesh and starts empty again.
    Mesh Build();
    static Mesh Merge(std::span<const MeshPart> parts);

private:
    Mesh merged_;
};

}  // namespace fw::render
