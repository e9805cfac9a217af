#pragma once
// The GL side of drawing a camera's view: the shader programs, the GPU copies of meshes and
// textures, and the buffers the instances and sprite quads stream through. It takes a built
// draw list and only issues what the list says: clear and sky, then every run in order, each
// material's state set when it changes. Needs a current GL context for its whole life.
#include "platform/render/draw_list.h"
#include "platform/render/frame_stats.h"
#include "platform/render/gpu_mesh_cache.h"
#include "platform/render/gpu_texture_cache.h"
#include "platform/render/render_settings.h"
#include "platform/render/shader_program.h"

#include <array>
#include <cstddef>
#include <vector>

namespace fw::render {

class Light;

class GlScenePass final : public IMeshBatchKeys {
public:
    GlScenePass() = default;
    ~GlScenePass() override;
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    // Builds the programs and buffers; false when a shader could not be built.
    bool Init();
    // Draws list into its camera's viewport, lit by sun (null: no direct light), counting into
    // stats the calls, triangles, vertices, material changes and mesh uploads.
    void Draw(const DrawList& list, const RenderSettings& settings, const Light* sun,
              FrameStats& stats);
    // Frees the GPU copies of meshes and textures that no longer exist.
    void Sweep();
    // Puts a render-only mesh on the GPU now and lets its CPU copy go.
    void UploadRenderOnly(const std::shared_ptr<Mesh>& mesh);
    // The mesh's GPU copy for the material (uploaded now if new or changed), shared by every
    // equal mesh.
    const void* BatchKey(const std::shared_ptr<Mesh>& mesh, const Material& material) override;
    // Vertex and index bytes of the meshes on the GPU.
    std::size_t meshBytes() const { return meshes_.bytes(); }

private:
    ShaderProgram* MeshProgram(const Material& m);
    void EnsureQuadIndices(std::size_t quads);
    void DrawSky(const CameraView& view, const RenderSettings& settings, const Light* sun,
                 FrameStats& stats);

    GpuMeshCache meshes_;
    GpuTextureCache textures_;
    std::array<ShaderProgram, 8> meshPrograms_;
    std::array<bool, 8> meshTried_{};
    ShaderProgram sprite_;
    ShaderProgram sky_;
    unsigned instanceBuffer_ = 0;
    unsigned spriteVao_ = 0;
    unsigned spriteVbo_ = 0;
    unsigned quadIbo_ = 0;
    unsigned skyVao_ = 0;
    std::size_t quadCapacity_ = 0;
    // The GPU copy of each run's mesh, resolved before drawing.
    std::vector<GpuMesh*> runMeshes_;
    // Meshes uploaded while the draw list was built, counted with the next draw.
    int pendingUploads_ = 0;
};

}  // namespace fw::render
