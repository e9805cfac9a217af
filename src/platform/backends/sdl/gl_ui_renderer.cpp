/*
 * Renders the UI's draw list with one shader program, one vertex array and two buffers refilled on
 * each draw. Draw is the entry: it has Ready create the GL objects on first use, uploads the
 * geometry, then issues one draw call per visible command, with Upload keeping a GL copy of each
 * texture the commands name. The calls need the GL context to be current. Positions and clip
 * rectangles count pixels from the bottom left, as GL does, so no axis is flipped.
 */
#include "platform/backends/sdl/gl_ui_renderer.h"

#include "platform/log.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>

namespace fw::engine {
namespace {

// Texture coordinates arrive in texels and are scaled by one over the texture's size. Positions
// map from 0..uScreen to -1..1, so x = 400 on an 800-pixel screen lands at 0.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform vec2 uInvTexture;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv * uInvTexture;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uMode 0: vertex colour; 1: RGBA texture; 2: coverage (glyphs) scaling the alpha.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;
out vec4 fragColor;
void main() {
    vec4 c = vColor;
    if (uMode == 1) c *= texture(uTexture, vUv);
    else if (uMode == 2) c.a *= texture(uTexture, vUv).r;
    fragColor = c;
}
)";

}  // namespace

GlUIRenderer::~GlUIRenderer() {
    // The GL context may already be gone at shutdown; only free what was made in it.
    if (vao_ == 0) return;
    // Textures are uploaded only after Ready has succeeded, so a zero vao_ above also means there
    // are none to delete.
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
}

bool GlUIRenderer::Ready() {
    // A failed build is remembered, so it is neither retried nor logged again on later frames. A
    // nonzero vao_ marks the setup as done.
    if (failed_) return false;
    if (vao_ != 0) return true;
    if (!program_.Build("ui", kVertex, kFragment)) {
        Log::Error("GlUIRenderer: the UI shader does not build; the UI is not drawn");
        failed_ = true;
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is stored in the vertex array, so it must be made while vao_ is
    // bound; Draw then gets it back by binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(ui::UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ui::UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ui::UIVertex, uv)));
    glEnableVertexAttribArray(2);
    // Four bytes per colour, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ui::UIVertex, color)));
    glBindVertexArray(0);
    return true;
}

const GlUIRenderer::GpuTexture* GlUIRenderer::Upload(const ui::UITexture& t) {
    if (!t.pixels || t.width <= 0 || t.height <= 0) return nullptr;
    GpuTexture& g = textures_[t.id];
    // The GL copy is reused until the version or the size changes; whoever edits the pixels must
    // change the version for the edit to show.
    if (g.id != 0 && g.version == t.version && g.width == t.width && g.height == t.height)
        return &g;
    if (g.id == 0) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Rows are tightly packed. With GL's default alignment of 4, a coverage texture 5 pixels wide
    // would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool coverage = t.format == ui::UITextureFormat::Alpha8;
    glTexImage2D(GL_TEXTURE_2D, 0, coverage ? GL_R8 : GL_RGBA8, t.width, t.height, 0,
                 coverage ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, t.pixels);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.version = t.version;
    g.width = t.width;
    g.height = t.height;
    return &g;
}

void GlUIRenderer::Draw(const ui::UIDrawList& list) {
    // Reset before the early returns, so an empty list counts as zero calls.
    drawCalls_ = 0;
    if (list.commands.empty() || list.screenWidth <= 0 || list.screenHeight <= 0) return;
    if (!Ready()) return;

    GLint viewport[4];
    // The current viewport gives both the offset and the scale for the scissor boxes: 1600 pixels
    // wide for an 800-pixel list makes sx 2.
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The list is in UI screen pixels; the drawable may be larger (high-dpi windows).
    const float sx = static_cast<float>(viewport[2]) / static_cast<float>(list.screenWidth);
    const float sy = static_cast<float>(viewport[3]) / static_cast<float>(list.screenHeight);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor: half-transparent over opaque gives 0.5 + 0.5 = 1, where
    // GL_SRC_ALPHA would leave 0.75 in the target.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(list.screenWidth),
                static_cast<float>(list.screenHeight));
    glUniform1i(program_.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);

    // Bound before the uploads, because the GL_ELEMENT_ARRAY_BUFFER target below belongs to the
    // bound vertex array.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::UIVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);

    const int modeLocation = program_.Uniform("uMode");
    const int invLocation = program_.Uniform("uInvTexture");
    const ui::UIClipRect screen{0, 0, list.screenWidth, list.screenHeight};
    for (const ui::UIDrawCommand& cmd : list.commands) {
        const ui::UIClipRect clip = cmd.clip.Intersect(screen);
        if (clip.Empty() || cmd.indexCount == 0) continue;
        if (cmd.firstIndex + cmd.indexCount > list.indices.size()) continue;
        // Untextured commands keep mode 0, in which the shader never samples, so the scale of 1 is
        // only a filler.
        int mode = 0;
        float iw = 1.0f, ih = 1.0f;
        if (cmd.texture != ui::kNoTexture) {
            const ui::UITexture* t = list.FindTexture(cmd.texture);
            const GpuTexture* g = t ? Upload(*t) : nullptr;
            if (!g) continue;  // a texture without pixels: nothing sensible to draw
            glBindTexture(GL_TEXTURE_2D, g->id);
            mode = t->format == ui::UITextureFormat::Alpha8 ? 2 : 1;
            iw = 1.0f / static_cast<float>(g->width);
            ih = 1.0f / static_cast<float>(g->height);
        }
        glUniform1i(modeLocation, mode);
        glUniform2f(invLocation, iw, ih);
        // The scissor works in drawable pixels, not list pixels. Origins are truncated and sizes
        // rounded: at a scale of 1.5, x = 11 becomes 16 and a width of 11 becomes 17.
        glScissor(viewport[0] + static_cast<GLint>(clip.x * sx),
                  viewport[1] + static_cast<GLint>(clip.y * sy),
                  static_cast<GLsizei>(clip.width * sx + 0.5f),
                  static_cast<GLsizei>(clip.height * sy + 0.5f));
        // With an index buffer bound, the pointer argument is a byte offset into it: firstIndex 6
        // means 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(cmd.firstIndex) *
                                               sizeof(std::uint32_t)));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    // A scissor box left on would also clip the next frame's clears and whatever is drawn after
    // the UI.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace fw::engine
