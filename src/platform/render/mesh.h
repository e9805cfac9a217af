#pragma once
// CPU-side mesh data: what the mesh builder produces and the renderer uploads. Triangles wind so
// that cross(b - a, c - a) points out of the surface, the same way as the normals.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/mathf.h"

namespace fw::render {

using engine::Color;

// Flat: one normal per face, the faceted look; smooth: normals shared across faces.
enum class Shading { Flat, Smooth };

// 8-bit colour, the form vertex colours are uploaded in.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool operator==(const Color32&) const = default;
    static Color32 FromColor(const Color& c);
    Color ToColor() const;
};

// Axis-aligned bounding box.
struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    bool Contains(glm::vec3 p) const;
    // Grows the box to hold p.
    void Encapsulate(glm::vec3 p);
    // Squared distance from p to the box (zero inside).
    float SqrDistance(glm::vec3 p) const;
    // The box around every corner of this one moved by m.
    Aabb Transformed(const glm::mat4& m) const;
    bool operator==(const Aabb&) const = default;
};

class Mesh {
public:
    Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    // A copy gets a version of its own; a moved-from mesh is empty and gets a new version.
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    const std::string& Name() const { return name_; }
    void SetName(std::string value) { name_ = std::move(value); }

    // Setting the vertices recalculates the bounds; attributes of another length are dropped
    // and triangles that reach past the new vertex count are removed, each with a log line.
    const std::vector<glm::vec3>& Vertices() const { return vertices_; }
    void SetVertices(std::vector<glm::vec3> value);

    // Per-vertex attributes are either empty or as long as the vertices; any other length is
    // refused with a log line and the attribute is left as it was.
    const std::vector<glm::vec3>& Normals() const { return normals_; }
    void SetNormals(std::vector<glm::vec3> value);

    const std::vector<Color>& Colors() const { return colors_; }
    void SetColors(std::vector<Color> value);
    std::vector<Color32> Colors32() const;
    void SetColors32(const std::vector<Color32>& value);
    // Every vertex the same colour.
    void SetColor(const Color& value);

    const std::vector<glm::vec2>& Uv() const { return uv_; }
    void SetUv(std::vector<glm::vec2> value);

    // Three indices per triangle. A count that is not a multiple of three is cut down, and
    // triangles with an index past the vertices are dropped, each with a log line.
    const std::vector<std::uint32_t>& Triangles() const { return triangles_; }
    void SetTriangles(std::vector<std::uint32_t> value);

    // Counts stay those of the data even after a render-only mesh has dropped it.
    std::size_t VertexCount() const { return released_ ? releasedVertices_ : vertices_.size(); }
    std::size_t TriangleCount() const {
        return released_ ? releasedTriangles_ : triangles_.size() / 3;
    }
    bool Empty() const { return VertexCount() == 0 || TriangleCount() == 0; }

    const Aabb& Bounds() const { return bounds_; }
    void RecalculateBounds();

    // Gives every triangle its own three vertices carrying the face normal: the faceted look.
    void RecalculateFlatNormals();
    // Angle-weighted vertex normals. With weldEqualPositions, vertices at exactly the same
    // position share one normal (so seams and already split meshes shade smoothly).
    void RecalculateSmoothNormals(bool weldEqualPositions = true);

    // Appends other moved by transform; when color is given it replaces the part's colours.
    // Normals follow the inverse transpose, and a mirroring transform flips the winding back.
    void Append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f),
                const std::optional<Color>& color = std::nullopt);

    void Clear();

    // A render-only mesh is only drawn: nothing reads its vertices back (no collider, no
    // picking), so its CPU copy can go once the GPU holds it, or at once in a run that keeps no
    // presentation data (the headless program, which draws nothing). Name, bounds, counts and
    // version stay, so the mesh is still culled, counted and drawn from its GPU copy (which is
    // flat and untextured when an object shows it before any smooth or textured draw: normals
    // and texture coordinates do not go up with it). Only a mark the mesh's maker sets: a mesh
    // that someone reads stays whole.
    void MarkRenderOnly();
    bool renderOnly() const { return renderOnly_; }
    // Drops the vertices, attributes and triangles of a render-only mesh (nothing otherwise);
    // an edit afterwards gives the mesh new data of its own.
    void ReleaseCpuData();
    bool cpuDataReleased() const { return released_; }

    // Changes on every edit and is unique across all meshes, so a GPU cache keyed by it never
    // mistakes a new mesh at a reused address for an old one.
    std::uint64_t Version() const { return version_; }
    // For edits the mesh cannot see (none today, but a caller may batch its own changes).
    void MarkModified();

private:
    void Touch();
    void CopyMarks(const Mesh& other);
    bool CheckAttributeLength(const char* what, std::size_t length) const;
    void DropMismatchedAttributes();

    std::string name_;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<Color> colors_;
    std::vector<glm::vec2> uv_;
    std::vector<std::uint32_t> triangles_;
    Aabb bounds_;
    std::uint64_t version_ = 0;
    bool renderOnly_ = false;
    bool released_ = false;
    std::size_t releasedVertices_ = 0;
    std::size_t releasedTriangles_ = 0;
};

}  // namespace fw::render
