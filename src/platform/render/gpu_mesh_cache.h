#pragma once
// Meshes on the GPU: uploaded when first drawn and again whenever their version changes, freed
// once the mesh itself is gone. Each mesh has a vertex array whose per-instance attributes the
// renderer points at its instance buffer for every draw.
#include "platform/render/mesh.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace fw::render {

// Attribute locations shared by the mesh shaders and the vertex arrays.
namespace attribute {
constexpr unsigned kPosition = 0, kNormal = 1, kColor = 2, kUv = 3;
constexpr unsigned kModel0 = 4;  // four columns: 4..7
constexpr unsigned kInstanceColor = 8;
}  // namespace attribute

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    unsigned indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
    int vertexCount = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
    Aabb bounds;
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The GPU copy of mesh, uploading it if new or changed (counted in uploads); null for an
    // empty mesh.
    GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh, int* uploads = nullptr);
    // Frees the copies of meshes that no longer exist; returns how many.
    int Sweep();
    void Clear();
    std::size_t size() const { return entries_.size(); }

private:
    void Upload(GpuMesh& gpu, const Mesh& mesh);
    void Free(GpuMesh& gpu);
    std::unordered_map<const Mesh*, GpuMesh> entries_;
};

}  // namespace fw::render
