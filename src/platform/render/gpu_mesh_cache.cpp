#include "platform/render/gpu_mesh_cache.h"

#include <epoxy/gl.h>

#include "platform/log.h"

#include <cstring>
#include <vector>

namespace fw::render {

namespace {

struct PackedVertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
};
static_assert(sizeof(PackedVertex) == 36);

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    Clear();
}

GpuMesh* GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh, int* uploads) {
    if (!mesh || mesh->Empty()) return nullptr;
    GpuMesh& gpu = entries_[mesh.get()];
    // A different mesh at a reused address has another version, so it is uploaded anew.
    if (gpu.vao == 0 || gpu.version != mesh->Version() || gpu.owner.expired()) {
        if (mesh->cpuDataReleased()) {
            // Its vertices went after an upload elsewhere: nothing is left to upload here.
            engine::Log::Error("GpuMeshCache: mesh '{}' has no CPU copy left to upload",
                               mesh->Name());
            Free(gpu);
            entries_.erase(mesh.get());
            return nullptr;
        }
        Upload(gpu, *mesh);
        gpu.owner = mesh;
        if (uploads) ++*uploads;
    }
    return &gpu;
}

void GpuMeshCache::Upload(GpuMesh& gpu, const Mesh& mesh) {
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& colors = mesh.Colors();
    const auto& uvs = mesh.Uv();
    std::vector<PackedVertex> packed(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        PackedVertex& v = packed[i];
        std::memcpy(v.position, &positions[i], sizeof v.position);
        glm::vec3 n = normals.empty() ? glm::vec3(0, 1, 0) : normals[i];
        std::memcpy(v.normal, &n, sizeof v.normal);
        Color32 c = colors.empty() ? Color32{} : Color32::FromColor(colors[i]);
        v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
        glm::vec2 uv = uvs.empty() ? glm::vec2(0) : uvs[i];
        v.uv[0] = uv.x, v.uv[1] = uv.y;
    }
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(attribute::kPosition);
    glVertexAttribPointer(attribute::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(attribute::kNormal);
    glVertexAttribPointer(attribute::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(attribute::kColor);
    glVertexAttribPointer(attribute::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(attribute::kUv);
    glVertexAttribPointer(attribute::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    for (unsigned i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(attribute::kModel0 + i);
        glVertexAttribDivisor(attribute::kModel0 + i, 1);
    }

    const auto& tris = mesh.Triangles();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    if (positions.size() <= 0xffff) {
        std::vector<std::uint16_t> small(tris.begin(), tris.end());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * 2),
                     small.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size() * 4), tris.data(),
                     GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(tris.size());
    gpu.vertexCount = static_cast<int>(positions.size());
    gpu.version = mesh.Version();
    gpu.bounds = mesh.Bounds();
}

void GpuMeshCache::Free(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    if (gpu.vbo) glDeleteBuffers(1, &gpu.vbo);
    if (gpu.ibo) glDeleteBuffers(1, &gpu.ibo);
    gpu = GpuMesh{};
}

int GpuMeshCache::Sweep() {
    int freed = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = entries_.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

void GpuMeshCache::Clear() {
    for (auto& [mesh, gpu] : entries_) Free(gpu);
    entries_.clear();
}

}  // namespace fw::render
