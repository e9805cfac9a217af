/*
 * Turns a built draw list into GL calls, one camera at a time. Init has to make the buffers,
 * sprite program and sky program before the first Draw, while each mesh program is built when a
 * material first asks for it. BatchKey is the way back from list building into this pass: it may
 * upload meshes before Draw runs, and pendingUploads_ carries their number over to the next frame
 * statistics. Draw clears, paints the sky, finds the GPU copy behind each mesh run, fills the
 * instance and sprite buffers and then issues the runs in list order. Render-only meshes give up
 * their CPU data once a copy is on the GPU.
 */
#include "platform/render/gl_scene_pass.h"

#include "platform/render/light.h"
#include "platform/render/shader_sources.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace fw::render {

namespace {

// Bytes from one instance to the next: 20 floats of 4 bytes, so 80.
constexpr GLsizei kInstanceStride = DrawList::kInstanceFloats * sizeof(float);

// What the material's program reads of a mesh.
MeshLayout LayoutFor(const Material& m) {
    // Has to agree with ProgramKey: the smooth variant reads normals and the textured one reads
    // texture coordinates, so the mesh copy must carry them.
    return {m.shading == Shading::Smooth, m.texture != nullptr};
}

// Packs the three choices that select a mesh program into bits, giving 0 to 7, which index the
// eight-slot program arrays. A smooth, lit material without a texture gives 1 + 4 = 5.
int ProgramKey(const Material& m) {
    return (m.shading == Shading::Smooth ? 1 : 0) | (m.texture ? 2 : 0) | (m.lit ? 4 : 0);
}

// Blended surfaces are still depth tested against what is already drawn but write no depth, so one
// of them cannot hide another drawn after it. Additive keeps the whole destination and adds to it;
// the other blended case fades the destination by one minus the source alpha.
void SetBlend(BlendMode blend) {
    if (blend == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
}

// What every program is given once per camera: where it looks from, fog and light.
void SetCameraUniforms(ShaderProgram& p, const CameraView& view, const RenderSettings& s,
                       const Light* light) {
    // glUniform calls write to the program in use, so the caller must have called Use on p first.
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    glUniform1i(p.Uniform("uFogMode"), static_cast<int>(s.fogMode));
    glUniform3f(p.Uniform("uFogParams"), s.fogDensity, s.fogStart, s.fogEnd);
    glUniform3f(p.Uniform("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b);
    glUniform1i(p.Uniform("uTexture"), 0);
    // Without a light the colour and intensity are zero, so the direction is only a filler and the
    // ambient colours are what remains.
    glm::vec3 direction = light ? light->direction() : glm::vec3(0, -1, 0);
    Color lc = light ? light->color() : Color{0, 0, 0, 1};
    float intensity = light ? light->intensity() : 0.0f;
    glUniform3fv(p.Uniform("uLightDirection"), 1, glm::value_ptr(direction));
    glUniform3f(p.Uniform("uLightColor"), lc.r * intensity, lc.g * intensity, lc.b * intensity);
    glUniform3f(p.Uniform("uAmbientSky"), s.ambientSky.r, s.ambientSky.g, s.ambientSky.b);
    glUniform3f(p.Uniform("uAmbientGround"), s.ambientGround.r, s.ambientGround.g,
                s.ambientGround.b);
}

}  // namespace

bool GlScenePass::Init() {
    // When the sprite program fails, the sky program is not tried. The buffers below are made
    // either way, and Draw checks each program for itself, so meshes can still be drawn after a
    // false result.
    bool ok = sprite_.Build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment) &&
              sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    glGenBuffers(1, &instanceBuffer_);
    glGenVertexArrays(1, &skyVao_);
    glGenVertexArrays(1, &spriteVao_);
    glGenBuffers(1, &spriteVbo_);
    glGenBuffers(1, &quadIbo_);
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
    const GLsizei stride = sizeof(SpriteVertex);
    // Locations 0, 1 and 2 must match the inputs of the sprite vertex shader. The colour bytes are
    // normalised, so 255 arrives as 1.0.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    // The element buffer binding is stored in the bound vertex array, so this has to come before
    // the vertex array is unbound; sprite draws then need only bind spriteVao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBindVertexArray(0);
    return ok;
}

GlScenePass::~GlScenePass() {
    // The caches are emptied here while the context is still current. The names below stay 0 until
    // Init has run, and those are skipped.
    meshes_.Clear();
    textures_.Clear();
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (spriteVbo_) glDeleteBuffers(1, &spriteVbo_);
    if (quadIbo_) glDeleteBuffers(1, &quadIbo_);
    if (spriteVao_) glDeleteVertexArrays(1, &spriteVao_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

// The CPU data is dropped only when Get returned a copy. A null or empty mesh yields null there
// and is left alone.
void GlScenePass::UploadRenderOnly(const std::shared_ptr<Mesh>& mesh) {
    if (meshes_.Get(mesh, MeshLayout{})) mesh->ReleaseCpuData();
}

// Equal meshes get the same GpuMesh, so its address serves as the key. A mesh without a copy falls
// back to its own address and so batches only with itself. Uploads made here are counted in
// pendingUploads_ until Draw collects them.
const void* GlScenePass::BatchKey(const std::shared_ptr<Mesh>& mesh, const Material& material) {
    GpuMesh* gpu = meshes_.Get(mesh, LayoutFor(material), &pendingUploads_);
    return gpu ? static_cast<const void*>(gpu) : mesh.get();
}

void GlScenePass::Sweep() {
    meshes_.Sweep();
    textures_.Sweep();
}

ShaderProgram* GlScenePass::MeshProgram(const Material& m) {
    int key = ProgramKey(m);
    auto k = static_cast<std::size_t>(key);
    // Marked as tried before building, so a variant that fails is not compiled again at each draw;
    // it keeps returning null and Draw skips its runs.
    if (!meshTried_[k]) {
        meshTried_[k] = true;
        // The defines also form part of the program's name: key 5 builds "mesh SMOOTH LIT".
        std::string defines;
        if (key & 1) defines += " SMOOTH";
        if (key & 2) defines += " TEXTURED";
        if (key & 4) defines += " LIT";
        meshPrograms_[k].Build("mesh" + defines, shaders::kMeshVertex, shaders::kMeshFragment,
                               defines);
    }
    return meshPrograms_[k].valid() ? &meshPrograms_[k] : nullptr;
}

// Quad k of the sprite buffer uses vertices 4k .. 4k + 3, so a run of quads is drawn from its
// place in the index buffer without moving the vertex pointers.
void GlScenePass::EnsureQuadIndices(std::size_t quads) {
    if (quads <= quadCapacity_) return;
    // Grows by doubling from at least 1024 quads, so rebuilds become rare. With room for 1024 and
    // 3000 wanted, it starts at 2048 and ends at 4096.
    std::size_t capacity = std::max<std::size_t>(1024, quadCapacity_ * 2);
    while (capacity < quads) capacity *= 2;
    std::vector<std::uint32_t> indices(capacity * 6);
    for (std::size_t q = 0; q < capacity; ++q) {
        auto v = static_cast<std::uint32_t>(q * 4);
        std::uint32_t* i = &indices[q * 6];
        // Two triangles share the diagonal from corner 0 to corner 2: (0, 1, 2) and (0, 2, 3).
        i[0] = v, i[1] = v + 1, i[2] = v + 2, i[3] = v, i[4] = v + 2, i[5] = v + 3;
    }
    // Bound first because the element buffer binding belongs to the vertex array; otherwise
    // another array's index buffer would be replaced.
    glBindVertexArray(spriteVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    quadCapacity_ = capacity;
}

void GlScenePass::DrawSky(const CameraView& view, const RenderSettings& s, const Light* light,
                          FrameStats& stats) {
    // The sky neither tests nor writes depth, so everything drawn later covers it. Draw turns the
    // depth test on again afterwards, and SetBlend and the material set the rest.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    sky_.Use();
    glUniformMatrix4fv(sky_.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(view.viewProjection)));
    glUniform3fv(sky_.Uniform("uCameraPosition"), 1, glm::value_ptr(view.position));
    // A negative exposure counts as 0, which gives black rather than negative colours.
    const float e = std::max(0.0f, s.skyExposure);
    glUniform3f(sky_.Uniform("uTop"), s.skyTop.r * e, s.skyTop.g * e, s.skyTop.b * e);
    glUniform3f(sky_.Uniform("uHorizon"), s.skyHorizon.r * e, s.skyHorizon.g * e,
                s.skyHorizon.b * e);
    glUniform3f(sky_.Uniform("uBottom"), s.skyBottom.r * e, s.skyBottom.g * e, s.skyBottom.b * e);
    glUniform1f(sky_.Uniform("uExponent"), std::max(0.01f, s.skyExponent));
    // The light's direction is turned round to point back towards the sun. Without a light,
    // straight up is a filler, since both the sun colour and the glow are zero.
    glm::vec3 toSun = light ? -light->direction() : glm::vec3(0, 1, 0);
    Color sunColor = light ? light->color() : Color{0, 0, 0, 1};
    glUniform3fv(sky_.Uniform("uSunDirection"), 1, glm::value_ptr(toSun));
    glUniform3f(sky_.Uniform("uSunColor"), sunColor.r, sunColor.g, sunColor.b);
    glUniform1f(sky_.Uniform("uSunGlow"), light ? s.sunGlow : 0.0f);
    // No attributes are set up in this vertex array, but a core profile context needs one bound to
    // draw at all.
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
    stats.vertices += 3;
}

void GlScenePass::Draw(const DrawList& list, const RenderSettings& settings, const Light* light,
                       FrameStats& stats) {
    const CameraView& view = list.view();
    const Rect r = view.pixelRect;
    // The corner is rounded down and the size to the nearest pixel, with at least one pixel each
    // way: x 10.7 and width 100.4 become 10 and 100, and a width of 0 becomes 1.
    int vx = static_cast<int>(std::floor(r.x)), vy = static_cast<int>(std::floor(r.y));
    int vw = std::max(1, static_cast<int>(std::lround(r.width)));
    int vh = std::max(1, static_cast<int>(std::lround(r.height)));
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);

    // ---- clear and sky
    glDepthMask(GL_TRUE);
    // glClear ignores the viewport but obeys the scissor box, which keeps other cameras' areas
    // intact. It also obeys the depth mask, so depth writes had to be turned on just before.
    switch (view.clearFlags) {
        case CameraClearFlags::Sky:
        case CameraClearFlags::SolidColor: {
            Color c = view.background;
            // The horizon colour stands in for the sky when the sky program is not valid.
            if (view.clearFlags == CameraClearFlags::Sky) {
                const float e = std::max(0.0f, settings.skyExposure);
                c = Color(settings.skyHorizon.r * e, settings.skyHorizon.g * e,
                          settings.skyHorizon.b * e);
            }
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
    if (view.clearFlags == CameraClearFlags::Sky && sky_.valid())
        DrawSky(view, settings, light, stats);

    // ---- the GPU copies of the meshes drawn (uploaded when new or changed)
    const std::vector<DrawRun>& runs = list.runs();
    // Uploads made through BatchKey while the list was built are added once and then reset, so a
    // second camera does not count them again.
    stats.meshUploads += pendingUploads_;
    pendingUploads_ = 0;
    runMeshes_.clear();
    // Resolved before any draw, because an upload changes the bound buffers and vertex array.
    // Sprite runs push null too, so that runMeshes_[i] belongs to runs[i].
    for (const DrawRun& run : runs) {
        GpuMesh* gpu = nullptr;
        if (run.mesh) {
            const std::shared_ptr<Mesh>& mesh = *run.mesh->meshHandle;
            gpu = meshes_.Get(mesh, LayoutFor(*run.mesh->material), &stats.meshUploads);
            // Once on the GPU, a render-only mesh's CPU copy has done its work.
            if (gpu && mesh->renderOnly()) mesh->ReleaseCpuData();
        }
        runMeshes_.push_back(gpu);
    }

    // ---- this camera's instances and sprite quads
    const std::vector<float>& instances = list.instances();
    const std::vector<SpriteVertex>& quads = list.spriteVertices();
    // The buffer is refilled as a whole for each camera, so the offsets used below count from the
    // start of this list's instances.
    if (!instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(float)),
                     instances.data(), GL_STREAM_DRAW);
    }
    if (!quads.empty()) {
        EnsureQuadIndices(quads.size() / 4);
        glBindBuffer(GL_ARRAY_BUFFER, spriteVbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(SpriteVertex)),
                     quads.data(), GL_STREAM_DRAW);
    }

    // ---- draw
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The mesh builder winds outward faces so that, seen through the z-flipping view, they run
    // clockwise on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);

    // Uniform values stay with their program, so each program needs the camera's values only once
    // per Draw, however many materials use it.
    std::array<bool, 8> meshProgramReady{};
    bool spriteReady = false;
    const Material* currentMaterial = nullptr;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const DrawRun& d = runs[i];
        if (d.sprite) {
            if (!sprite_.valid()) continue;
            sprite_.Use();
            // A sprite changes the program, texture, blending and culling, so the next mesh run
            // must set its material up again even if it is the same one as before.
            currentMaterial = nullptr;
            if (!spriteReady) {
                SetCameraUniforms(sprite_, view, settings, light);
                spriteReady = true;
            }
            const SpriteItem& si = *d.sprite;
            SetBlend(si.blend);
            glDisable(GL_CULL_FACE);
            glBindTexture(GL_TEXTURE_2D, textures_.Get(si.texture));
            glUniform1f(sprite_.Uniform("uRound"), si.round ? 1.0f : 0.0f);
            glUniform1f(sprite_.Uniform("uFogAmount"), si.fog ? 1.0f : 0.0f);
            glUniform1f(sprite_.Uniform("uAdditive"),
                        si.blend == BlendMode::Additive ? 1.0f : 0.0f);
            glBindVertexArray(spriteVao_);
            // The offset is in bytes: a run starting at quad 10 begins at 10 * 6 * 4 = 240.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.quads * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(d.firstQuad * 6 * sizeof(std::uint32_t)));
            ++stats.drawCalls;
            stats.triangles += static_cast<std::int64_t>(d.quads * 2);
            stats.vertices += static_cast<std::int64_t>(d.quads * 4);
            continue;
        }
        GpuMesh* mesh = runMeshes_[i];
        if (!mesh) continue;
        const Material& m = *d.mesh->material;
        ShaderProgram* program = MeshProgram(m);
        if (!program) continue;
        // Materials are compared by address. The program follows from the material, so an
        // unchanged material also means the right program is still in use.
        if (currentMaterial != &m) {
            program->Use();
            auto key = static_cast<std::size_t>(ProgramKey(m));
            if (!meshProgramReady[key]) {
                SetCameraUniforms(*program, view, settings, light);
                meshProgramReady[key] = true;
            }
            glUniform4f(program->Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
            glUniform1f(program->Uniform("uVertexColors"), m.vertexColors ? 1.0f : 0.0f);
            glUniform1f(program->Uniform("uFogAmount"), m.fog ? 1.0f : 0.0f);
            glBindTexture(GL_TEXTURE_2D, textures_.Get(m.texture));
            SetBlend(m.blend);
            if (m.doubleSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            currentMaterial = &m;
            ++stats.materialChanges;
        }
        glBindVertexArray(mesh->vao);
        // glVertexAttribPointer records the buffer bound at that moment, so the instance buffer
        // must be bound here rather than the mesh's own.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // Attributes 0 to 3 are the matrix columns and 4 is the tint. The pointers are moved to
        // the run's first instance: for instance 3, column 2 starts at 3 * 80 + 2 * 16 = 272
        // bytes. Their divisor was set when the mesh was uploaded.
        for (unsigned a = 0; a < 5; ++a) {
            std::size_t offset = d.firstInstance * kInstanceStride + a * 4 * sizeof(float);
            glVertexAttribPointer(attribute::kModel0 + a, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  reinterpret_cast<void*>(offset));
        }
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, mesh->indexType, nullptr,
                                static_cast<GLsizei>(d.count));
        ++stats.drawCalls;
        // Counts what all instances draw together: 36 indices drawn 10 times are 120 triangles.
        stats.triangles +=
            static_cast<std::int64_t>(mesh->indexCount / 3) * static_cast<std::int64_t>(d.count);
        stats.vertices +=
            static_cast<std::int64_t>(mesh->vertexCount) * static_cast<std::int64_t>(d.count);
    }
    glBindVertexArray(0);
    // Leaves blending off and depth writes on, whatever the last run set.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace fw::render
