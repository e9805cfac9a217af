/*
 * Keeps lists of enabled components and draws the world through them once per frame. Render sorts
 * the cameras, has RenderCamera build and draw a list for each, then runs the overlays on top;
 * BeforePresent afterwards reads the finished back buffer for captures and screenshots. gpu_ gates
 * the GL work: it stays false without a windowed context or when shader setup fails, while the
 * registries and the frame number carry on. Mesh renderers in a draw list are stamped with
 * frameNumber_, which ties their visibility to the latest Render.
 */
#include "platform/render/renderer.h"

#include "platform/log.h"
#include "platform/particles/particle_simulation.h"
#include "platform/render/camera.h"
#include "platform/render/gl_scene_pass.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_billboard.h"
#include "platform/render/texture.h"
#include "platform/time.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace fw::render {

namespace {

// How often the GPU copies of meshes and textures that no longer exist are freed.
constexpr std::uint64_t kSweepInterval = 120;

const std::vector<ParticleSystem*>& NoParticleSystems() {
    static const std::vector<ParticleSystem*> none;
    return none;
}

}  // namespace

// ------------------------------------------------------------------------------ module

template <typename T>
void Renderer::RegistryAdd(std::vector<T*>& list, T* item, int& index) {
    // A non-negative index means the item is already listed, so a second Add changes nothing.
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(item);
}

template <typename T>
void Renderer::RegistryRemove(std::vector<T*>& list, int& index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    // The last item fills the gap, so removal takes constant time but changes the list order.
    // index refers to the removed item's own field and must be reset last: when that item is
    // itself the last one, the assignment through last has just written its old slot back into it.
    T* last = list.back();
    list[static_cast<std::size_t>(index)] = last;
    last->registryIndex_ = index;
    list.pop_back();
    index = -1;
}

Renderer::Renderer(engine::Application& app) : app_(app) {
    // Runs before the headless return, so the loader is registered without a GPU too.
    Texture::RegisterResourceLoader();
    if (app.face().headless()) return;
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        engine::Log::Error(
            "Renderer: the windowed face has no current OpenGL context; nothing is drawn");
        return;
    }
    gl_ = std::make_unique<GlScenePass>();
    gpu_ = gl_->Init();
    if (!gpu_) engine::Log::Error("Renderer: the shaders could not be built; nothing is drawn");
}

// Defined here because the header only forward-declares GlScenePass, and unique_ptr needs the full
// type to delete it.
Renderer::~Renderer() = default;

Renderer& Renderer::Get() {
    return engine::Application::Current().Module<Renderer>();
}

Renderer* Renderer::Find() {
    auto* app = engine::Application::TryCurrent();
    return app ? app->FindModule<Renderer>() : nullptr;
}

void Renderer::Add(MeshRenderer* r) {
    RegistryAdd(meshRenderers_, r, r->registryIndex_);
}
void Renderer::Remove(MeshRenderer* r) {
    RegistryRemove(meshRenderers_, r->registryIndex_);
}
void Renderer::Add(SpriteBillboard* s) {
    RegistryAdd(sprites_, s, s->registryIndex_);
}
void Renderer::Remove(SpriteBillboard* s) {
    RegistryRemove(sprites_, s->registryIndex_);
}
void Renderer::Add(Camera* c) {
    if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void Renderer::Remove(Camera* c) {
    std::erase(cameras_, c);
}
void Renderer::Add(Light* l) {
    if (std::find(lights_.begin(), lights_.end(), l) == lights_.end()) lights_.push_back(l);
}
void Renderer::Remove(Light* l) {
    std::erase(lights_, l);
}

Light* Renderer::sun() const {
    Light* best = nullptr;
    // The strict comparison keeps the light registered first when two are equally bright.
    for (Light* l : lights_)
        if (!best || l->intensity() > best->intensity()) best = l;
    return best;
}

int Renderer::AddOverlay(std::function<void()> draw, int order) {
    int id = nextOverlayId_++;
    overlays_.push_back({id, order, std::move(draw)});
    // Stable, so overlays of equal order draw in the order they were added.
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

const std::vector<ParticleSystem*>& Renderer::particleSystems() const {
    const ParticleSimulation* particles = ParticleSimulation::Find();
    return particles ? particles->systems() : NoParticleSystems();
}

void Renderer::EndOfFrame() {
    if (gpu_ && frameNumber_ % kSweepInterval == 0) gl_->Sweep();
}

void Renderer::UnloadUnusedAssets() {
    if (gpu_) gl_->Sweep();
}

// ------------------------------------------------------------------------------ frame

void Renderer::UploadRenderOnly(const std::shared_ptr<Mesh>& mesh) {
    if (gpu_ && mesh && mesh->renderOnly() && !mesh->cpuDataReleased() && !mesh->Empty())
        gl_->UploadRenderOnly(mesh);
}

void Renderer::Render() {
    ++frameNumber_;
    stats_ = FrameStats{};
    if (!gpu_) return;
    const int width = std::max(1, app_.input().screen.width);
    const int height = std::max(1, app_.input().screen.height);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the write masks, so state left by the last overlays would
    // otherwise limit the clear.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    // Sorts a copy: cameras_ keeps registration order, which also decides between equal depths.
    std::vector<Camera*> order = cameras_;
    std::stable_sort(order.begin(), order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    if (order.empty()) {
        // Nothing looks at the world: a black screen rather than last frame's leftovers.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : order) {
        RenderCamera(*camera);
        ++stats_.cameras;
    }

    // Gives the overlays a known starting state, whatever the scene pass left bound.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, width, height);
    // Iterates over a copy, so an overlay may add or remove overlays while it draws; the change
    // shows from the next frame.
    for (auto& overlay : std::vector<Overlay>(overlays_)) overlay.draw();

    if constexpr (engine::Log::kDevelopment) {
        // Static, so at most five errors are logged in the whole run, not five per frame.
        static int reported = 0;
        GLenum error = glGetError();
        if (error != GL_NO_ERROR && reported < 5) {
            ++reported;
            engine::Log::Error("Renderer: OpenGL error 0x{:x} in frame {}", error, frameNumber_);
        }
    }
}

void Renderer::RenderCamera(const Camera& camera) {
    drawList_.Build(camera, {meshRenderers_, particleSystems(), sprites_, gl_.get()});
    const DrawCounts& counts = drawList_.counts();
    // Summed over the cameras, so a renderer seen by two of them counts twice.
    stats_.visibleRenderers += counts.visibleRenderers;
    stats_.culledRenderers += counts.culledRenderers;
    stats_.particles += counts.particles;
    for (const DrawEntry& e : drawList_.entries())
        if (e.mesh && e.mesh->renderer) e.mesh->renderer->visibleFrame_ = frameNumber_;
    gl_->Draw(drawList_, settings, sun(), stats_);
}

// ------------------------------------------------------------------------------ read-back

Image Renderer::ReadPixels() const {
    if (!gpu_) return {};
    const int width = std::max(1, app_.input().screen.width);
    const int height = std::max(1, app_.input().screen.height);
    Image img(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.MutablePixels().data());
    // glReadPixels starts at the bottom row, while the picture wants its top row first.
    img.FlipVertically();
    // The window's alpha channel means nothing on screen; a picture of it should be opaque.
    auto& px = img.MutablePixels();
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return img;
}

void Renderer::ScheduleScreenshot(std::string path, int frame) {
    screenshotPath_ = std::move(path);
    screenshotFrame_ = frame;
    screenshotWritten_ = false;
}

void Renderer::BeforePresent() {
    if (!gpu_) return;
    // Tests for equality, so a screenshot scheduled for a frame that has already passed is not
    // taken late.
    bool screenshot = screenshotFrame_ >= 0 && app_.clock().frameCount == screenshotFrame_;
    if (!captureNext_ && !screenshot) return;
    Image img = ReadPixels();
    if (screenshot) {
        screenshotWritten_ = img.WritePng(screenshotPath_);
        if (screenshotWritten_)
            engine::Log::Info("Screenshot of frame {} written to {} ({} x {})", screenshotFrame_,
                              screenshotPath_, img.Width(), img.Height());
        // Cleared after one attempt, even if the PNG could not be written, so a failure is not
        // retried.
        screenshotFrame_ = -1;
    }
    if (captureNext_) {
        captureNext_ = false;
        // One read-back serves both requests; the move comes last because the screenshot above
        // still needs the pixels.
        lastCapture_ = std::move(img);
    }
}

}  // namespace fw::render
