#pragma once
// The renderer: an engine module that draws every enabled camera's view once per frame, after
// LateUpdate. For each camera, in rising depth, a draw list collects and sorts what it sees
// (opaque draws by material and mesh, so each material's state is set once and all renderers
// sharing a mesh under it go out as one instanced draw call; transparent meshes, particles and
// sprites after them, far to near) and the GL scene pass draws that list. Without a GL context
// (the headless face) nothing is drawn; particles simulate in their own module either way, so
// effects behave the same.
#include "platform/application.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_stats.h"
#include "platform/render/image.h"
#include "platform/render/render_settings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fw::render {

class Camera;
class GlScenePass;
class Light;
class MeshRenderer;
class ParticleSystem;
class SpriteBillboard;

class Renderer final : public engine::EngineModule {
public:
    explicit Renderer(engine::Application& app);
    ~Renderer() override;

    // The running application's renderer (created on first use).
    static Renderer& Get();
    // Null when no application runs or it has no renderer yet.
    static Renderer* Find();

    // Sky, fog and ambient light of what is drawn from now on.
    RenderSettings settings;

    // True when there is a GL context to draw into.
    bool gpuAvailable() const { return gpu_; }
    // Statistics of the last rendered frame.
    const FrameStats& stats() const { return stats_; }
    // Frames rendered so far.
    std::uint64_t frameNumber() const { return frameNumber_; }

    // The frame about to be presented, read back from the GPU (rows top to bottom). Valid
    // between Render and Present (overlays and the face's pre-present call); empty without GPU.
    Image ReadPixels() const;
    // Reads the next presented frame into lastCapture() (tests look at it after the frame).
    void CaptureNextFrame() { captureNext_ = true; }
    const std::optional<Image>& lastCapture() const { return lastCapture_; }
    // Writes frame number `frame` (Time::frameCount) as a PNG when it is presented.
    void ScheduleScreenshot(std::string path, int frame);
    // Whether the scheduled screenshot was written (false while pending or after a failure).
    bool screenshotWritten() const { return screenshotWritten_; }
    // Called by the windowed face just before it swaps buffers: takes requested captures after
    // everything (3D, UI, overlays) has been drawn.
    void BeforePresent();

    // Puts a render-only mesh (Mesh::MarkRenderOnly) on the GPU as soon as an object shows it
    // and lets its CPU copy go, so a window building a track never holds both copies of all of
    // it at once; nothing without a GPU, for any other mesh, or for one already released.
    void UploadRenderOnly(const std::shared_ptr<Mesh>& mesh);

    // Drawn after every camera, in rising order, in full-screen viewport (the UI, the console).
    int AddOverlay(std::function<void()> draw, int order = 0);
    void RemoveOverlay(int id);

    // Registries, kept by the components while they are enabled.
    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(SpriteBillboard* s);
    void Remove(SpriteBillboard* s);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    // The particle module's enabled systems (empty without it).
    const std::vector<ParticleSystem*>& particleSystems() const;
    // The light that lights the scene: the brightest enabled one, or null.
    Light* sun() const;

    void Render() override;
    void EndOfFrame() override;
    void UnloadUnusedAssets() override;

private:
    template <typename T>
    static void RegistryAdd(std::vector<T*>& list, T* item, int& index);
    template <typename T>
    static void RegistryRemove(std::vector<T*>& list, int& index);
    void RenderCamera(const Camera& camera);

    engine::Application& app_;
    bool gpu_ = false;
    std::unique_ptr<GlScenePass> gl_;
    DrawList drawList_;
    FrameStats stats_;
    std::uint64_t frameNumber_ = 0;

    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<SpriteBillboard*> sprites_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;

    struct Overlay {
        int id;
        int order;
        std::function<void()> draw;
    };
    std::vector<Overlay> overlays_;
    int nextOverlayId_ = 1;

    bool captureNext_ = false;
    std::optional<Image> lastCapture_;
    std::string screenshotPath_;
    int screenshotFrame_ = -1;
    bool screenshotWritten_ = false;
};

}  // namespace fw::render
