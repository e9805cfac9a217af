/*
 * Keeps meshes on the GPU in two layers: entries_ remembers, for each mesh object, the copy used
 * for each layout, and copies_ holds the copies themselves by a key made from their packed bytes.
 * Get answers from the entry when it can; otherwise Acquire packs and hashes the mesh and either
 * joins an existing copy or uploads a new one. Each filled slot counts as one user of its copy,
 * and Release deletes the copy when the last user goes. Changed meshes are released in Get, dead
 * ones in Sweep. All of it needs a current GL context.
 */
#include "platform/render/gpu_mesh_cache.h"

#include <epoxy/gl.h>

#include "platform/log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <span>
#include <vector>

namespace fw::render {

namespace {

// Position and 8-bit colour, 16 bytes, where float normals and texture coordinates would make
// 36: a normal (10 bits a component) follows only for a smoothly shaded draw (a flat one works
// out the face's normal itself), texture coordinates only for a textured one, as full floats so
// atlas texels stay exact.
constexpr std::size_t kPositionOffset = 0, kColorOffset = 12, kBaseStride = 16;
// The copies in Pack and the attribute formats in UploadPacked both depend on these sizes.
constexpr std::size_t kNormalBytes = 4, kUvBytes = 8;

// A unit normal as GL_INT_2_10_10_10_REV: x, y, z in 10 signed bits each (w unused).
std::uint32_t PackNormal(glm::vec3 n) {
    // A normal too short to normalise becomes straight up, which avoids dividing by zero.
    const float length = glm::length(n);
    n = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    auto component = [](float v) {
        // Maps -1..1 to -511..511. The mask keeps the low ten bits in two's complement, so -1
        // becomes 0x201 and does not spill into the neighbouring component.
        const auto q = static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f));
        return static_cast<std::uint32_t>(q) & 0x3ffu;
    };
    // (0, 1, 0) packs to 511 << 10, which is 0x7fc00.
    return component(n.x) | component(n.y) << 10 | component(n.z) << 20;
}

// Mixes the high bits into the low ones and back. Every step can be reversed, so two different
// states never end up equal here.
std::uint64_t FinishMeshHash(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

// Two independent hashes over the bytes, eight at a time.
void HashMeshBytes(std::span<const std::uint8_t> bytes, std::uint64_t& a, std::uint64_t& b) {
    std::size_t i = 0;
    auto take = [&](std::uint64_t word) {
        a = std::rotl(a ^ (word * 0x87c37b91114253d5ull), 31) * 0x9e3779b97f4a7c15ull;
        b = std::rotl(b ^ (word * 0x4cf5ad432745937full), 27) * 0xc2b2ae3d27d4eb4full + 0x52dce729;
    };
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        take(word);
    }
    // The last one to seven bytes are padded with zeros. Their number goes into the top byte, so
    // that one leftover zero byte hashes differently from two.
    if (i < bytes.size()) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, bytes.size() - i);
        take(word ^ (static_cast<std::uint64_t>(bytes.size() - i) << 56));
    }
}

// The bytes a mesh goes up as, and what tells them apart.
struct PackedMesh {
    std::vector<std::uint8_t> vertices;
    std::vector<std::uint8_t> indices;
    std::size_t stride = kBaseStride;
    // Offset 0 is free to mean this because the position is always stored there.
    std::size_t normalOffset = 0, uvOffset = 0;  // 0: not carried
    bool wideIndices = false;
    MeshContentKey key;
};

// Builds the interleaved vertices, the indices and the content key. With normals and texture
// coordinates the stride is 28, normals at 16 and coordinates at 20. Normals, colours and
// coordinates may be empty, but otherwise need an element for every position.
PackedMesh Pack(const Mesh& mesh, MeshLayout layout) {
    PackedMesh p;
    const auto& positions = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const auto& colors = mesh.Colors();
    const auto& uvs = mesh.Uv();
    if (layout.normals) {
        p.normalOffset = p.stride;
        p.stride += kNormalBytes;
    }
    // A mesh without coordinates packs the same bytes for a textured layout as for an untextured
    // one, so both layouts end up sharing one copy.
    if (layout.uv && !uvs.empty()) {
        p.uvOffset = p.stride;
        p.stride += kUvBytes;
    }
    p.vertices.resize(positions.size() * p.stride);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        std::uint8_t* v = p.vertices.data() + i * p.stride;
        std::memcpy(v + kPositionOffset, &positions[i], 12);
        const Color32 c = colors.empty() ? Color32{} : Color32::FromColor(colors[i]);
        const std::uint8_t rgba[4] = {c.r, c.g, c.b, c.a};
        std::memcpy(v + kColorOffset, rgba, 4);
        if (p.normalOffset) {
            const std::uint32_t n = PackNormal(normals.empty() ? glm::vec3(0, 1, 0) : normals[i]);
            std::memcpy(v + p.normalOffset, &n, kNormalBytes);
        }
        if (p.uvOffset) std::memcpy(v + p.uvOffset, &uvs[i], kUvBytes);
    }
    const auto& tris = mesh.Triangles();
    // Up to 65535 vertices the highest index is 65534 and fits 16 bits; from 65536 on, indices
    // take 4 bytes.
    p.wideIndices = positions.size() > 0xffff;
    if (p.wideIndices) {
        p.indices.resize(tris.size() * 4);
        std::memcpy(p.indices.data(), tris.data(), p.indices.size());
    } else {
        p.indices.resize(tris.size() * 2);
        for (std::size_t i = 0; i < tris.size(); ++i) {
            const auto index = static_cast<std::uint16_t>(tris[i]);
            std::memcpy(p.indices.data() + i * 2, &index, 2);
        }
    }
    // The stride differs for each combination of normals and coordinates (16, 20, 24 or 28).
    // Seeding with it keeps equal bytes that are to be read in different layouts apart.
    std::uint64_t a = 0x243f6a8885a308d3ull ^ p.stride, b = 0x13198a2e03707344ull ^ p.stride;
    HashMeshBytes(p.vertices, a, b);
    HashMeshBytes(p.indices, a, b);
    p.key = {FinishMeshHash(a), FinishMeshHash(b), static_cast<std::uint32_t>(p.vertices.size()),
             static_cast<std::uint32_t>(p.indices.size())};
    return p;
}

// Fills an empty GpuMesh. The user count is left to Acquire.
void UploadPacked(GpuMesh& gpu, const PackedMesh& p, std::size_t vertexCount) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.vertices.size()), p.vertices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(p.stride);
    glEnableVertexAttribArray(attribute::kPosition);
    glVertexAttribPointer(attribute::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(kPositionOffset));
    glEnableVertexAttribArray(attribute::kColor);
    glVertexAttribPointer(attribute::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(kColorOffset));
    // An attribute not carried reads its constant default; no draw of this copy reads it.
    if (p.normalOffset) {
        glEnableVertexAttribArray(attribute::kNormal);
        // This packed format must be declared with four components even though w is unused;
        // normalising brings the values back to -1..1.
        glVertexAttribPointer(attribute::kNormal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                              reinterpret_cast<void*>(p.normalOffset));
    }
    if (p.uvOffset) {
        glEnableVertexAttribArray(attribute::kUv);
        glVertexAttribPointer(attribute::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(p.uvOffset));
    }
    // The matrix columns and the tint advance once per instance. No pointer is set here, so a draw
    // must first point them at its instance buffer.
    for (unsigned i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(attribute::kModel0 + i);
        glVertexAttribDivisor(attribute::kModel0 + i, 1);
    }
    // Must happen while the vertex array is bound, since that is where the index buffer binding is
    // kept.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size()),
                 p.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu.indexType = p.wideIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    gpu.indexCount = static_cast<int>(p.indices.size() / (p.wideIndices ? 4 : 2));
    gpu.vertexCount = static_cast<int>(vertexCount);
    gpu.bytes = p.vertices.size() + p.indices.size();
    gpu.key = p.key;
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    Clear();
}

GpuMesh* GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh, MeshLayout layout,
                           int* uploads) {
    if (!mesh || mesh->Empty()) return nullptr;
    // A mesh seen for the first time gets a fresh entry, whose owner counts as expired, so the
    // block below fills it in.
    Entry& entry = entries_[mesh.get()];
    // A different mesh at a reused address has another version, so it is looked at anew.
    if (entry.version != mesh->Version() || entry.owner.expired()) {
        // The old copies are given up before the new version is recorded, or their user counts
        // would never come down. The owner is only watched and does not keep the mesh alive.
        Release(entry);
        entry.version = mesh->Version();
        entry.owner = mesh;
    }
    GpuMesh*& slot = entry.gpu[layout.Index()];
    if (slot) return slot;
    // A copy returned from this search is not stored in slot, because it already counts as a user
    // through its own slot and would otherwise be released twice.
    if (mesh->cpuDataReleased()) {
        // Its vertices went after an upload elsewhere: it is drawn from the copy it has, the
        // fullest one.
        for (std::size_t i = entry.gpu.size(); i-- > 0;)
            if (entry.gpu[i]) return entry.gpu[i];
        engine::Log::Error("GpuMeshCache: mesh '{}' has no CPU copy left to upload", mesh->Name());
        // Every slot was just found empty, so there is nothing to release before dropping the
        // entry.
        entries_.erase(mesh.get());
        return nullptr;
    }
    slot = Acquire(*mesh, layout, uploads);
    return slot;
}

GpuMesh* GpuMeshCache::Acquire(const Mesh& mesh, MeshLayout layout, int* uploads) {
    const PackedMesh packed = Pack(mesh, layout);
    // A key not seen before yields a null pointer here, which marks the copy as still to be
    // uploaded. Joining an existing copy costs the packing and hashing but no upload, and uploads
    // is not raised.
    std::unique_ptr<GpuMesh>& copy = copies_[packed.key];
    if (!copy) {
        copy = std::make_unique<GpuMesh>();
        UploadPacked(*copy, packed, mesh.VertexCount());
        bytes_ += copy->bytes;
        if (uploads) ++*uploads;
    }
    // Counts slots, not meshes: one mesh using the same copy for two layouts counts twice.
    ++copy->users;
    return copy.get();
}

void GpuMeshCache::Release(Entry& entry) {
    for (GpuMesh*& gpu : entry.gpu) {
        Release(gpu);
        // Cleared so that the same use cannot be counted down again and Get looks the copy up
        // anew.
        gpu = nullptr;
    }
}

void GpuMeshCache::Release(GpuMesh* gpu) {
    // With two users the first release only lowers the count to 1; the second deletes the GL
    // objects.
    if (!gpu || --gpu->users > 0) return;
    glDeleteVertexArrays(1, &gpu->vao);
    glDeleteBuffers(1, &gpu->vbo);
    glDeleteBuffers(1, &gpu->ibo);
    bytes_ -= gpu->bytes;
    const MeshContentKey key = gpu->key;  // erasing destroys the copy that holds it
    copies_.erase(key);
}

// Returns the number of dead meshes dropped, not of copies deleted: when one of two equal meshes
// has died, the result is 1 and the copy stays for the other.
int GpuMeshCache::Sweep() {
    int freed = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = entries_.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

// Deletes every copy whatever its user count. The entries have to go as well, since their slots
// would point at destroyed copies, and pointers handed out by Get are no longer valid afterwards.
void GpuMeshCache::Clear() {
    for (auto& [key, gpu] : copies_) {
        glDeleteVertexArrays(1, &gpu->vao);
        glDeleteBuffers(1, &gpu->vbo);
        glDeleteBuffers(1, &gpu->ibo);
    }
    copies_.clear();
    entries_.clear();
    bytes_ = 0;
}

}  // namespace fw::render
