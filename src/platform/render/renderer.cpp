#include "platform/render/renderer.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/gpu_mesh_cache.h"
#include "platform/render/gpu_texture_cache.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/shader_program.h"
#include "platform/render/shader_sources.h"
#include "platform/render/sprite_billboard.h"
#include "platform/render/texture.h"
#include "platform/time.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace fw::render {

namespace {

constexpr int kInstanceFloats = 20;  // model matrix (4 columns) and tint
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
// How often the GPU copies of meshes and textures that no longer exist are freed.
constexpr std::uint64_t kSweepInterval = 120;

struct SpriteVertex {
    float position[3];
    std::uint8_t color[4];
    float uv[2];
};
static_assert(sizeof(SpriteVertex) == 24);

// The six planes of a view volume, normals pointing inwards.
struct Frustum {
    std::array<glm::vec4, 6> planes;

    static Frustum FromMatrix(const glm::mat4& m) {
        Frustum f;
        glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
        glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
        glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
        glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
        f.planes = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
        for (auto& p : f.planes) p /= glm::length(glm::vec3(p));
        return f;
    }
    bool Intersects(const Aabb& box) const {
        glm::vec3 c = box.Center(), e = box.Extents();
        for (const auto& p : planes) {
            glm::vec3 n(p);
            float r = glm::dot(e, glm::abs(n));
            if (glm::dot(n, c) + p.w < -r) return false;
        }
        return true;
    }
};

void PackColor(std::uint8_t out[4], const Color& c) {
    Color32 c32 = Color32::FromColor(c);
    out[0] = c32.r, out[1] = c32.g, out[2] = c32.b, out[3] = c32.a;
}

Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

std::shared_ptr<Material> DefaultParticleMaterial() {
    static std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("Particles");
        mat->lit = false;
        mat->blend = BlendMode::Transparent;
        return mat;
    }();
    return m;
}

}  // namespace

// ------------------------------------------------------------------------------ GPU state

struct Renderer::Gpu {
    GpuMeshCache meshes;
    GpuTextureCache textures;
    std::array<ShaderProgram, 8> meshPrograms;
    std::array<bool, 8> meshTried{};
    ShaderProgram sprite, sky;
    GLuint instanceBuffer = 0, spriteVao = 0, spriteVbo = 0, quadIbo = 0, skyVao = 0;
    std::size_t quadCapacity = 0;
    bool ready = false;
    std::vector<float> instances;
    std::vector<SpriteVertex> spriteVertices;
    // Per-camera values the programs are given when they are first used for a camera.
    const ShaderProgram* bound = nullptr;

    bool Init() {
        bool ok = sprite.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment) &&
                  sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &skyVao);
        glGenVertexArrays(1, &spriteVao);
        glGenBuffers(1, &spriteVbo);
        glGenBuffers(1, &quadIbo);
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
        const GLsizei stride = sizeof(SpriteVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        glBindVertexArray(0);
        ready = ok;
        return ok;
    }

    ~Gpu() {
        meshes.Clear();
        textures.Clear();
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
        if (spriteVbo) glDeleteBuffers(1, &spriteVbo);
        if (quadIbo) glDeleteBuffers(1, &quadIbo);
        if (spriteVao) glDeleteVertexArrays(1, &spriteVao);
        if (skyVao) glDeleteVertexArrays(1, &skyVao);
    }

    ShaderProgram* MeshProgram(const Material& m) {
        int key = (m.shading == Shading::Smooth ? 1 : 0) | (m.texture ? 2 : 0) | (m.lit ? 4 : 0);
        if (!meshTried[key]) {
            meshTried[key] = true;
            std::string defines;
            if (key & 1) defines += " SMOOTH";
            if (key & 2) defines += " TEXTURED";
            if (key & 4) defines += " LIT";
            meshPrograms[key].Build("mesh" + defines, shaders::kMeshVertex, shaders::kMeshFragment,
                                    defines);
        }
        return meshPrograms[key].valid() ? &meshPrograms[key] : nullptr;
    }

    // Quad k of the sprite buffer uses vertices 4k .. 4k + 3, so a run of quads is drawn from
    // its place in the index buffer without moving the vertex pointers.
    void EnsureQuadIndices(std::size_t quads) {
        if (quads <= quadCapacity) return;
        std::size_t capacity = std::max<std::size_t>(1024, quadCapacity * 2);
        while (capacity < quads) capacity *= 2;
        std::vector<std::uint32_t> indices(capacity * 6);
        for (std::size_t q = 0; q < capacity; ++q) {
            auto v = static_cast<std::uint32_t>(q * 4);
            std::uint32_t* i = &indices[q * 6];
            i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
        }
        glBindVertexArray(spriteVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                     indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        quadCapacity = capacity;
    }
};

// ------------------------------------------------------------------------------ module

template <typename T>
void Renderer::RegistryAdd(std::vector<T*>& list, T* item, int& index) {
    if (index >= 0) return;
    index = static_cast<int>(list.size());
    list.push_back(item);
}

template <typename T>
void Renderer::RegistryRemove(std::vector<T*>& list, int& index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    T* last = list.back();
    list[static_cast<std::size_t>(index)] = last;
    last->registryIndex_ = index;
    list.pop_back();
    index = -1;
}

Renderer::Renderer(engine::Application& app) : app_(app) {
    Texture::RegisterResourceLoader();
    if (app.face().headless()) return;
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        engine::Log::Error(
            "Renderer: the windowed face has no current OpenGL context; nothing is drawn");
        return;
    }
    gl_ = std::make_unique<Gpu>();
    gpu_ = gl_->Init();
    if (!gpu_) engine::Log::Error("Renderer: the shaders could not be built; nothing is drawn");
}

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
void Renderer::Add(ParticleSystem* p) {
    RegistryAdd(particleSystems_, p, p->registryIndex_);
}
void Renderer::Remove(ParticleSystem* p) {
    RegistryRemove(particleSystems_, p->registryIndex_);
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
    for (Light* l : lights_)
        if (!best || l->intensity() > best->intensity()) best = l;
    return best;
}

int Renderer::AddOverlay(std::function<void()> draw, int order) {
    int id = nextOverlayId_++;
    overlays_.push_back({id, order, std::move(draw)});
    std::stable_sort(overlays_.begin(), overlays_.end(),
                     [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

void Renderer::LateFrame() {
    const engine::Clock& clock = app_.clock();
    // Systems may start or stop others while simulating; walk a copy.
    std::vector<ParticleSystem*> systems = particleSystems_;
    for (ParticleSystem* p : systems)
        p->Simulate(p->main.useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

void Renderer::EndOfFrame() {
    if (gpu_ && frameNumber_ % kSweepInterval == 0) {
        gl_->meshes.Sweep();
        gl_->textures.Sweep();
    }
}

void Renderer::UnloadUnusedAssets() {
    if (!gpu_) return;
    gl_->meshes.Sweep();
    gl_->textures.Sweep();
}

// ------------------------------------------------------------------------------ frame

void Renderer::Render() {
    ++frameNumber_;
    stats_ = FrameStats{};
    if (!gpu_) return;
    const int width = std::max(1, app_.input().screen.width);
    const int height = std::max(1, app_.input().screen.height);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    std::vector<Camera*> order = cameras_;
    std::stable_sort(order.begin(), order.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    if (order.empty()) {
        // Nothing looks at the world: a black screen rather than last frame's leftovers.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* camera : order) {
        RenderCamera(*camera, width, height);
        ++stats_.cameras;
    }

    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glViewport(0, 0, width, height);
    gl_->bound = nullptr;
    for (auto& overlay : std::vector<Overlay>(overlays_)) overlay.draw();

    if constexpr (engine::Log::kDevelopment) {
        static int reported = 0;
        GLenum error = glGetError();
        if (error != GL_NO_ERROR && reported < 5) {
            ++reported;
            engine::Log::Error("Renderer: OpenGL error 0x{:x} in frame {}", error, frameNumber_);
        }
    }
}

void Renderer::RenderCamera(Camera& camera, int screenWidth, int screenHeight) {
    Gpu& g = *gl_;
    Rect r = camera.pixelRect();
    int vx = static_cast<int>(std::floor(r.x)), vy = static_cast<int>(std::floor(r.y));
    int vw = std::max(1, static_cast<int>(std::lround(r.width)));
    int vh = std::max(1, static_cast<int>(std::lround(r.height)));
    (void)screenWidth;
    (void)screenHeight;
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);

    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 projection = camera.projectionMatrix();
    const glm::mat4 viewProjection = projection * view;
    const glm::vec3 cameraPosition = camera.transform()->position();
    const glm::quat cameraRotation = camera.transform()->rotation();
    const glm::vec3 cameraRight = cameraRotation * glm::vec3(1, 0, 0);
    const glm::vec3 cameraUp = cameraRotation * glm::vec3(0, 1, 0);
    const Frustum frustum = Frustum::FromMatrix(viewProjection);
    const std::uint32_t mask = camera.cullingMask();
    const auto& layerCull = camera.layerCullDistances();
    Light* light = sun();

    // ---- clear and sky
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags()) {
        case CameraClearFlags::Sky:
        case CameraClearFlags::SolidColor: {
            Color c = camera.clearFlags() == CameraClearFlags::Sky ? settings.skyHorizon
                                                                   : camera.backgroundColor();
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);
    if (camera.clearFlags() == CameraClearFlags::Sky && g.sky.valid()) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        g.sky.Use();
        g.bound = &g.sky;
        glUniformMatrix4fv(g.sky.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(glm::inverse(viewProjection)));
        glUniform3fv(g.sky.Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
        const RenderSettings& s = settings;
        glUniform3f(g.sky.Uniform("uTop"), s.skyTop.r, s.skyTop.g, s.skyTop.b);
        glUniform3f(g.sky.Uniform("uHorizon"), s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b);
        glUniform3f(g.sky.Uniform("uBottom"), s.skyBottom.r, s.skyBottom.g, s.skyBottom.b);
        glUniform1f(g.sky.Uniform("uExponent"), std::max(0.01f, s.skyExponent));
        glm::vec3 toSun = light ? -light->direction() : glm::vec3(0, 1, 0);
        Color sunColor = light ? light->color() : Color{0, 0, 0, 1};
        glUniform3fv(g.sky.Uniform("uSunDirection"), 1, glm::value_ptr(toSun));
        glUniform3f(g.sky.Uniform("uSunColor"), sunColor.r, sunColor.g, sunColor.b);
        glUniform1f(g.sky.Uniform("uSunGlow"), light ? s.sunGlow : 0.0f);
        glBindVertexArray(g.skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        ++stats_.triangles;
        stats_.vertices += 3;
    }

    // ---- what is seen
    struct MeshItem {
        const Material* material;
        GpuMesh* mesh;
        glm::mat4 model;
        Color tint;
        float distance;
    };
    struct SpriteItem {
        float distance;
        std::size_t firstQuad, quads;
        const Texture* texture;
        std::shared_ptr<const Texture> textureOwner;
        BlendMode blend;
        bool round, fog;
    };
    std::vector<MeshItem> opaque, transparent;
    std::vector<SpriteItem> spriteItems;
    g.spriteVertices.clear();
    const std::uint64_t frame = frameNumber_;

    for (MeshRenderer* mr : meshRenderers_) {
        engine::GameObject* go = mr->gameObject();
        int layer = go->layer();
        if (!(mask & (1u << (layer & 31)))) {
            ++stats_.culledRenderers;
            continue;
        }
        MeshFilter* filter = mr->filter();
        if (!filter || !filter->sharedMesh() || filter->sharedMesh()->Empty()) continue;
        glm::mat4 model = mr->transform()->localToWorldMatrix();
        Aabb bounds = filter->sharedMesh()->Bounds().Transformed(model);
        if (!frustum.Intersects(bounds)) {
            ++stats_.culledRenderers;
            continue;
        }
        float distance = std::sqrt(bounds.SqrDistance(cameraPosition));
        float limit = layerCull[static_cast<std::size_t>(layer & 31)];
        if (limit > 0.0f && distance > limit) {
            ++stats_.culledRenderers;
            continue;
        }
        int lod = filter->LodForDistance(distance);
        GpuMesh* gpuMesh = g.meshes.Get(filter->MeshForLod(lod), &stats_.meshUploads);
        if (!gpuMesh) continue;
        mr->visibleFrame_ = frame;
        const Material* material = mr->sharedMaterial().get();
        MeshItem item{material, gpuMesh, model, mr->color(),
                      glm::length(bounds.Center() - cameraPosition)};
        (material->IsTransparent() ? transparent : opaque).push_back(item);
    }

    auto addQuad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const Color& color,
                       glm::vec2 uv0, glm::vec2 uv1) {
        std::uint8_t packed[4];
        PackColor(packed, color);
        const glm::vec3 corners[4] = {a, b, c, d};
        const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
        for (int i = 0; i < 4; ++i) {
            SpriteVertex v;
            std::memcpy(v.position, &corners[i], sizeof v.position);
            std::memcpy(v.color, packed, 4);
            v.uv[0] = uvs[i].x;
            v.uv[1] = uvs[i].y;
            g.spriteVertices.push_back(v);
        }
    };

    for (ParticleSystem* ps : particleSystems_) {
        if (ps->particles().empty()) continue;
        int layer = ps->gameObject()->layer();
        if (!(mask & (1u << (layer & 31)))) continue;
        glm::vec3 origin = ps->transform()->position();
        float distance = glm::length(origin - cameraPosition);
        float limit = layerCull[static_cast<std::size_t>(layer & 31)];
        if (limit > 0.0f && distance > limit) continue;
        const auto& render = ps->render;
        if (render.mode == ParticleRenderMode::Mesh) {
            std::shared_ptr<const Mesh> mesh = render.mesh;
            GpuMesh* gpuMesh = g.meshes.Get(mesh, &stats_.meshUploads);
            if (!gpuMesh) continue;
            const Material* material =
                render.material ? render.material.get() : Material::DefaultVertexColored().get();
            glm::quat emitter = ps->main.simulationSpace == SimulationSpace::Local
                                    ? ps->transform()->rotation()
                                    : glm::quat(1, 0, 0, 0);
            for (const Particle& p : ps->particles()) {
                glm::vec3 pos = ps->WorldPosition(p);
                float size = ps->CurrentSize(p);
                glm::quat spin = glm::angleAxis(glm::radians(p.rotation), p.axis);
                glm::mat4 model = glm::translate(glm::mat4(1.0f), pos) *
                                  glm::mat4_cast(emitter * spin) *
                                  glm::scale(glm::mat4(1.0f), glm::vec3(size));
                MeshItem item{material, gpuMesh, model, ps->CurrentColor(p),
                              glm::length(pos - cameraPosition)};
                (material->IsTransparent() ? transparent : opaque).push_back(item);
            }
            stats_.particles += ps->particleCount();
            continue;
        }
        const Material& material = render.material ? *render.material : *DefaultParticleMaterial();
        SpriteItem item{
            distance,
            g.spriteVertices.size() / 4,
            0,
            material.texture.get(),
            material.texture,
            material.blend == BlendMode::Opaque ? BlendMode::Transparent : material.blend,
            render.roundParticles,
            material.fog};
        for (const Particle& p : ps->particles()) {
            glm::vec3 c = ps->WorldPosition(p);
            float size = ps->CurrentSize(p);
            Color color = Multiply(ps->CurrentColor(p), material.color);
            float half = size * 0.5f;
            float angle = glm::radians(p.rotation);
            float cs = std::cos(angle), sn = std::sin(angle);
            if (render.mode == ParticleRenderMode::StretchedBillboard) {
                glm::vec3 v = p.velocity;
                if (ps->main.simulationSpace == SimulationSpace::Local)
                    v = ps->transform()->rotation() * v;
                float speed = glm::length(v);
                glm::vec3 axis = speed > 1e-4f ? v / speed : cameraUp;
                glm::vec3 side = glm::cross(axis, c - cameraPosition);
                float sideLength = glm::length(side);
                side = sideLength > 1e-5f ? side / sideLength : cameraRight;
                float length = size * render.lengthScale + speed * render.velocityScale;
                glm::vec3 tail = c - axis * length;
                addQuad(tail - side * half, tail + side * half, c + side * half, c - side * half,
                        color, {0, 0}, {1, 1});
            } else {
                glm::vec3 right, up;
                if (render.mode == ParticleRenderMode::HorizontalBillboard) {
                    right = glm::vec3(cs, 0, -sn);
                    up = glm::vec3(sn, 0, cs);
                } else {
                    right = cameraRight * cs + cameraUp * sn;
                    up = -cameraRight * sn + cameraUp * cs;
                }
                right *= half;
                up *= half;
                addQuad(c - right - up, c + right - up, c + right + up, c - right + up, color,
                        {0, 0}, {1, 1});
            }
        }
        item.quads = g.spriteVertices.size() / 4 - item.firstQuad;
        stats_.particles += static_cast<int>(item.quads);
        spriteItems.push_back(std::move(item));
    }

    for (SpriteBillboard* sb : sprites_) {
        int layer = sb->gameObject()->layer();
        if (!(mask & (1u << (layer & 31)))) continue;
        const engine::Transform* t = sb->transform();
        glm::vec3 c = t->position();
        float distance = glm::length(c - cameraPosition);
        float limit = layerCull[static_cast<std::size_t>(layer & 31)];
        if (limit > 0.0f && distance > limit) continue;
        glm::vec3 scale = t->lossyScale();
        glm::vec3 right = cameraRight, up = cameraUp;
        if (sb->lockUpAxis) {
            glm::vec3 toCamera = cameraPosition - c;
            toCamera.y = 0;
            float len = glm::length(toCamera);
            glm::vec3 facing = len > 1e-5f ? toCamera / len : glm::vec3(0, 0, -1);
            up = glm::vec3(0, 1, 0);
            right = glm::cross(facing, up);  // camera's right as seen from the sprite
        }
        right *= sb->size.x * scale.x;
        up *= sb->size.y * scale.y;
        glm::vec3 origin = c - right * sb->pivot.x - up * sb->pivot.y;
        SpriteItem item{
            distance,    g.spriteVertices.size() / 4,
            1,           sb->texture.get(),
            sb->texture, sb->blend == BlendMode::Opaque ? BlendMode::Transparent : sb->blend,
            sb->round,   sb->fog};
        Rect uv = sb->uvRect;
        addQuad(origin, origin + right, origin + right + up, origin + up, sb->color, {uv.x, uv.y},
                {uv.x + uv.width, uv.y + uv.height});
        stats_.particles += 1;
        spriteItems.push_back(std::move(item));
    }

    // ---- sort: opaque by material and mesh (state changes), the rest far to near
    std::sort(opaque.begin(), opaque.end(), [](const MeshItem& a, const MeshItem& b) {
        if (a.material->renderQueue != b.material->renderQueue)
            return a.material->renderQueue < b.material->renderQueue;
        if (a.material->Id() != b.material->Id()) return a.material->Id() < b.material->Id();
        return a.mesh < b.mesh;
    });
    struct Draw {
        const Material* material;
        GpuMesh* mesh;
        std::size_t firstInstance, count;
        const SpriteItem* sprites;  // set for sprite runs
        std::size_t firstQuad, quads;
    };
    std::vector<Draw> draws;
    g.instances.clear();
    auto pushInstance = [&](const MeshItem& item) {
        const float* m = glm::value_ptr(item.model);
        g.instances.insert(g.instances.end(), m, m + 16);
        g.instances.insert(g.instances.end(), {item.tint.r, item.tint.g, item.tint.b, item.tint.a});
    };
    auto addMeshRun = [&](const MeshItem& item) {
        std::size_t index = g.instances.size() / kInstanceFloats;
        pushInstance(item);
        if (!draws.empty() && !draws.back().sprites && draws.back().material == item.material &&
            draws.back().mesh == item.mesh) {
            ++draws.back().count;
        } else {
            draws.push_back({item.material, item.mesh, index, 1, nullptr, 0, 0});
        }
    };
    for (const MeshItem& item : opaque) addMeshRun(item);
    const std::size_t opaqueDraws = draws.size();

    // Transparent meshes and sprite runs interleaved far to near.
    struct Far {
        float distance;
        const MeshItem* mesh;
        const SpriteItem* sprite;
    };
    std::vector<Far> far;
    for (const MeshItem& m : transparent) far.push_back({m.distance, &m, nullptr});
    for (const SpriteItem& s : spriteItems) far.push_back({s.distance, nullptr, &s});
    std::stable_sort(far.begin(), far.end(), [](const Far& a, const Far& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        const Material* ma = a.mesh ? a.mesh->material : nullptr;
        const Material* mb = b.mesh ? b.mesh->material : nullptr;
        return (ma ? ma->renderQueue : 0) < (mb ? mb->renderQueue : 0);
    });
    for (const Far& f : far) {
        if (f.mesh) {
            addMeshRun(*f.mesh);
            continue;
        }
        const SpriteItem& s = *f.sprite;
        if (s.quads == 0) continue;
        Draw* last = draws.size() > opaqueDraws ? &draws.back() : nullptr;
        if (last && last->sprites && last->sprites->texture == s.texture &&
            last->sprites->blend == s.blend && last->sprites->round == s.round &&
            last->sprites->fog == s.fog && last->firstQuad + last->quads == s.firstQuad) {
            last->quads += s.quads;
        } else {
            draws.push_back({nullptr, nullptr, 0, 0, &s, s.firstQuad, s.quads});
        }
    }
    // Sprite runs are merged only when their quads are adjacent; a run that was split by sorting
    // stays a draw of its own.

    stats_.visibleRenderers += static_cast<int>(opaque.size() + transparent.size());

    // ---- upload this camera's instances and sprite quads
    if (!g.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instances.size() * sizeof(float)),
                     g.instances.data(), GL_STREAM_DRAW);
    }
    if (!g.spriteVertices.empty()) {
        g.EnsureQuadIndices(g.spriteVertices.size() / 4);
        glBindBuffer(GL_ARRAY_BUFFER, g.spriteVbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(g.spriteVertices.size() * sizeof(SpriteVertex)),
                     g.spriteVertices.data(), GL_STREAM_DRAW);
    }

    // ---- draw
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The mesh builder winds outward faces so that, seen through the z-flipping view, they run
    // clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);

    const RenderSettings& s = settings;
    int fogMode = static_cast<int>(s.fogMode);
    auto setCameraUniforms = [&](ShaderProgram& p) {
        glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(viewProjection));
        glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(cameraPosition));
        glUniform1i(p.Uniform("uFogMode"), fogMode);
        glUniform3f(p.Uniform("uFogParams"), s.fogDensity, s.fogStart, s.fogEnd);
        glUniform3f(p.Uniform("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
        glUniform1i(p.Uniform("uTexture"), 0);
        glm::vec3 direction = light ? light->direction() : glm::vec3(0, -1, 0);
        Color lc = light ? light->color() : Color{0, 0, 0, 1};
        float intensity = light ? light->intensity() : 0.0f;
        glUniform3fv(p.Uniform("uLightDirection"), 1, glm::value_ptr(direction));
        glUniform3f(p.Uniform("uLightColor"), lc.r * intensity, lc.g * intensity, lc.b * intensity);
        glUniform3f(p.Uniform("uAmbientSky"), s.ambientSky.r, s.ambientSky.g, s.ambientSky.b);
        glUniform3f(p.Uniform("uAmbientGround"), s.ambientGround.r, s.ambientGround.g,
                    s.ambientGround.b);
    };
    std::array<bool, 8> meshProgramReady{};
    bool spriteReady = false;
    auto setBlend = [&](BlendMode blend) {
        if (blend == BlendMode::Opaque) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        } else {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA,
                        blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
    };

    const Material* currentMaterial = nullptr;
    for (const Draw& d : draws) {
        if (d.sprites) {
            if (!g.sprite.valid()) continue;
            g.sprite.Use();
            currentMaterial = nullptr;
            if (!spriteReady) {
                setCameraUniforms(g.sprite);
                spriteReady = true;
            }
            const SpriteItem& si = *d.sprites;
            setBlend(si.blend);
            glDisable(GL_CULL_FACE);
            glBindTexture(GL_TEXTURE_2D, g.textures.Get(si.textureOwner));
            glUniform1f(g.sprite.Uniform("uRound"), si.round ? 1.0f : 0.0f);
            glUniform1f(g.sprite.Uniform("uFogAmount"), si.fog ? 1.0f : 0.0f);
            glUniform1f(g.sprite.Uniform("uAdditive"),
                        si.blend == BlendMode::Additive ? 1.0f : 0.0f);
            glBindVertexArray(g.spriteVao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.quads * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(d.firstQuad * 6 * sizeof(std::uint32_t)));
            ++stats_.drawCalls;
            stats_.triangles += static_cast<std::int64_t>(d.quads * 2);
            stats_.vertices += static_cast<std::int64_t>(d.quads * 4);
            continue;
        }
        const Material& m = *d.material;
        ShaderProgram* program = g.MeshProgram(m);
        if (!program) continue;
        if (currentMaterial != &m) {
            program->Use();
            int key =
                (m.shading == Shading::Smooth ? 1 : 0) | (m.texture ? 2 : 0) | (m.lit ? 4 : 0);
            if (!meshProgramReady[static_cast<std::size_t>(key)]) {
                setCameraUniforms(*program);
                meshProgramReady[static_cast<std::size_t>(key)] = true;
            }
            glUniform4f(program->Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
            glUniform1f(program->Uniform("uVertexColors"), m.vertexColors ? 1.0f : 0.0f);
            glUniform1f(program->Uniform("uFogAmount"), m.fog ? 1.0f : 0.0f);
            glBindTexture(GL_TEXTURE_2D, g.textures.Get(m.texture));
            setBlend(m.blend);
            if (m.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            currentMaterial = &m;
            ++stats_.materialChanges;
        }
        glBindVertexArray(d.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
        for (unsigned i = 0; i < 5; ++i) {
            std::size_t offset = d.firstInstance * kInstanceStride + i * 4 * sizeof(float);
            glVertexAttribPointer(attribute::kModel0 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  reinterpret_cast<void*>(offset));
        }
        glDrawElementsInstanced(GL_TRIANGLES, d.mesh->indexCount, d.mesh->indexType, nullptr,
                                static_cast<GLsizei>(d.count));
        ++stats_.drawCalls;
        stats_.triangles +=
            static_cast<std::int64_t>(d.mesh->indexCount / 3) * static_cast<std::int64_t>(d.count);
        stats_.vertices +=
            static_cast<std::int64_t>(d.mesh->vertexCount) * static_cast<std::int64_t>(d.count);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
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
    bool screenshot = screenshotFrame_ >= 0 && app_.clock().frameCount == screenshotFrame_;
    if (!captureNext_ && !screenshot) return;
    Image img = ReadPixels();
    if (screenshot) {
        screenshotWritten_ = img.WritePng(screenshotPath_);
        if (screenshotWritten_)
            engine::Log::Info("Screenshot of frame {} written to {} ({} x {})", screenshotFrame_,
                              screenshotPath_, img.Width(), img.Height());
        screenshotFrame_ = -1;
    }
    if (captureNext_) {
        captureNext_ = false;
        lastCapture_ = std::move(img);
    }
}

}  // namespace fw::render
