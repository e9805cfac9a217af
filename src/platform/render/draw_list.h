#pragma once
// What one camera sees in a frame, ready to be drawn: the visible mesh renderers, particles and
// sprites as draw items with their matrices, material state and sort keys, sorted in drawing
// order and cut into runs that share their state. Building it is plain CPU work without GL, so
// what is culled and in which order things are drawn can be checked without a context; the GL
// scene pass then only uploads the list and issues the calls it names.
//
// Culling: the camera's mask hides whole layers; mesh renderers outside the view volume are
// dropped; anything beyond its layer's culling distance is dropped (mesh renderers by the
// distance to their bounds, particle systems and sprites by that of their position).
// Order: opaque meshes by render queue, material and mesh, so that each material's state is set
// once and renderers sharing a mesh under it become one instanced run (meshes the GPU draws from
// one copy, being equal, count as one mesh); then transparent meshes,
// particle systems and sprites by render queue (sprites and particles: 0) and within a queue
// interleaved far to near (at equal distance as collected).
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace fw::engine {
class Behaviour;
}

namespace fw::render {

class MeshRenderer;
class ParticleSystem;
class SpriteBillboard;

// Where a camera draws and how it looks at the world, as the GL pass needs it.
struct CameraView {
    Rect pixelRect;  // viewport, pixels of the current screen
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    Color background{0, 0, 0, 1};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};  // world space
    glm::vec3 right{1, 0, 0};  // the camera's axes in world space (billboards face them)
    glm::vec3 up{0, 1, 0};
};

// One mesh drawn once: a renderer, or one particle of a system drawn as meshes.
struct MeshItem {
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;
    // The shared handle the mesh is held by (its filter's or its system's), for the GPU cache.
    const std::shared_ptr<Mesh>* meshHandle = nullptr;
    glm::mat4 model{1.0f};
    Color tint{1, 1, 1, 1};
    float distance = 0.0f;             // camera to the centre of the bounds, world units
    MeshRenderer* renderer = nullptr;  // null for particles
    // Items with the same key under one material go out as one instanced run.
    const void* batchKey = nullptr;
};

// The quads of one particle system or of one sprite, drawn with the sprite program.
struct SpriteItem {
    float distance = 0.0f;  // camera to the system's or sprite's position, world units
    std::size_t firstQuad =
        0;  // where its quads were collected (the runs say where they are drawn)
    std::size_t quads = 0;
    std::shared_ptr<const Texture> texture;    // white when null
    BlendMode blend = BlendMode::Transparent;  // never opaque
    bool round = false;
    bool fog = true;
    const engine::Behaviour* source = nullptr;  // the particle system or sprite
};

// A place in drawing order: exactly one of the two is set.
struct DrawEntry {
    const MeshItem* mesh = nullptr;
    const SpriteItem* sprite = nullptr;
};

// Consecutive entries that go out as one draw call: instances of one mesh under one material
// (firstInstance, count), or the quads of consecutive sprite items that share texture and
// blending (firstQuad, quads in the list's sprite vertices).
struct DrawRun {
    const MeshItem* mesh = nullptr;  // the run's first item: material and mesh
    std::size_t firstInstance = 0;
    std::size_t count = 0;
    const SpriteItem* sprite = nullptr;  // the run's first item: texture and blending
    std::size_t firstQuad = 0;
    std::size_t quads = 0;
};

struct SpriteVertex {
    float position[3];  // world space
    std::uint8_t color[4];
    float uv[2];
};
static_assert(sizeof(SpriteVertex) == 24);

// Which meshes draw as one: meshes whose data is equal share one GPU copy, so renderers holding
// different but equal meshes can still go out as one instanced run. The GL pass knows them.
class IMeshBatchKeys {
public:
    virtual ~IMeshBatchKeys() = default;
    // The same value for meshes drawn from the same GPU copy with the material.
    virtual const void* BatchKey(const std::shared_ptr<Mesh>& mesh, const Material& material) = 0;
};

// The enabled components a camera may see.
struct DrawSources {
    std::span<MeshRenderer* const> meshRenderers;
    std::span<ParticleSystem* const> particleSystems;
    std::span<SpriteBillboard* const> sprites;
    // Without it, only renderers holding the same mesh are batched.
    IMeshBatchKeys* batchKeys = nullptr;
};

// What the building counted, for the frame statistics.
struct DrawCounts {
    int visibleRenderers = 0;  // mesh items (a particle drawn as a mesh counts as one)
    int culledRenderers = 0;   // mesh renderers masked out, outside the view or too far
    int particles = 0;         // particles and sprites in the list
};

class DrawList {
public:
    // Per instance: the model matrix (four columns) and the tint.
    static constexpr std::size_t kInstanceFloats = 20;

    DrawList() = default;
    // Entries and runs point into the list's own items.
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // Collects, sorts and batches what camera sees of sources; replaces the last list.
    void Build(const Camera& camera, const DrawSources& sources);

    const CameraView& view() const { return view_; }
    // Every item in drawing order.
    const std::vector<DrawEntry>& entries() const { return entries_; }
    // The draw calls, in order.
    const std::vector<DrawRun>& runs() const { return runs_; }
    // kInstanceFloats per mesh entry, in drawing order (mesh runs index it by instance).
    const std::vector<float>& instances() const { return instances_; }
    // Four vertices per quad (quad k at 4k), in drawing order, each quad in the order of its
    // uvs (u0, v0), (u1, v0), (u1, v1), (u0, v1).
    const std::vector<SpriteVertex>& spriteVertices() const { return spriteVertices_; }
    const DrawCounts& counts() const { return counts_; }

private:
    void Clear();
    void CollectMeshRenderers(const Camera& camera, std::span<MeshRenderer* const> renderers,
                              IMeshBatchKeys* keys);
    void CollectParticles(const Camera& camera, std::span<ParticleSystem* const> systems,
                          IMeshBatchKeys* keys);
    void CollectSprites(const Camera& camera, std::span<SpriteBillboard* const> sprites);
    void AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Color& color,
                 glm::vec2 uv0, glm::vec2 uv1);
    void Sort();
    void Batch();

    CameraView view_;
    std::vector<MeshItem> opaque_;
    std::vector<MeshItem> transparent_;
    std::vector<SpriteItem> sprites_;
    std::vector<SpriteVertex> spriteVertices_;
    std::vector<SpriteVertex> orderedSpriteVertices_;  // kept for its capacity
    std::vector<DrawEntry> entries_;
    std::vector<DrawRun> runs_;
    std::vector<float> instances_;
    DrawCounts counts_;
};

}  // namespace fw::render
