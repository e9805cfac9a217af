#pragma once
// Meshes on the GPU: uploaded when first drawn and again whenever their version changes, freed
// once the last mesh drawn from them is gone. Meshes whose data is equal share one GPU copy (the
// finish plates of a layout, the two faces of a plate's number, the bones of bodies dressed
// alike), so the copy is held once and their renderers can go out as one instanced draw.
// Vertices go up in a compact form: 8-bit colours, normals (packed) only for a smoothly shaded
// draw and texture coordinates only for a textured one (the mesh builder gives every mesh both,
// but the flat, untextured world would carry them for nothing). A render-only mesh goes up flat
// and untextured when it is first shown, before any draw says otherwise, and stays so. Each copy
// has a vertex array whose per-instance attributes the renderer points at its instance buffer
// for every draw.
#include "platform/render/mesh.h"

#include <array>
#include <cstddef>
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

// What a mesh's GPU copy holds, told apart by two independent 64-bit hashes of the uploaded
// bytes and their sizes (a chance mix-up of two different meshes is out of reach).
struct MeshContentKey {
    std::uint64_t a = 0, b = 0;
    std::uint32_t vertexBytes = 0, indexBytes = 0;
    bool operator==(const MeshContentKey&) const = default;
};

// Which of the mesh's attributes a draw reads besides position and colour.
struct MeshLayout {
    bool normals = false;  // smooth shading
    bool uv = false;       // a texture
    std::size_t Index() const { return (normals ? 1u : 0u) | (uv ? 2u : 0u); }
};

struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    unsigned indexType = 0;  // GL_UNSIGNED_SHORT or GL_UNSIGNED_INT
    int vertexCount = 0;
    std::size_t bytes = 0;  // vertex and index buffers together
    MeshContentKey key;
    int users = 0;  // meshes drawn from this copy
};

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // The GPU copy of mesh with the attributes of layout, uploading it if new or changed
    // (counted in uploads; taking the copy of an equal mesh counts as none); null for an empty
    // mesh.
    GpuMesh* Get(const std::shared_ptr<const Mesh>& mesh, MeshLayout layout,
                 int* uploads = nullptr);
    // Lets go of the copies of meshes that no longer exist; returns how many meshes went.
    int Sweep();
    void Clear();
    // Meshes known, and GPU copies held for them.
    std::size_t size() const { return entries_.size(); }
    std::size_t copies() const { return copies_.size(); }
    // Bytes of all vertex and index buffers held.
    std::size_t bytes() const { return bytes_; }

private:
    struct Entry {
        std::uint64_t version = 0;
        std::weak_ptr<const Mesh> owner;
        std::array<GpuMesh*, 4> gpu{};  // by MeshLayout::Index
    };
    struct KeyHash {
        std::size_t operator()(const MeshContentKey& k) const {
            return static_cast<std::size_t>(k.a);
        }
    };
    GpuMesh* Acquire(const Mesh& mesh, MeshLayout layout, int* uploads);
    void Release(GpuMesh* gpu);
    void Release(Entry& entry);
    std::unordered_map<const Mesh*, Entry> entries_;
    std::unordered_map<MeshContentKey, std::unique_ptr<GpuMesh>, KeyHash> copies_;
    std::size_t bytes_ = 0;
};

}  // namespace fw::render
