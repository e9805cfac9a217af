#pragma once
// Draws the widget toolkit's draw list with OpenGL over the 3D view (the windowed face's UI pass).
#include "platform/render/shader_program.h"
#include "platform/ui/ui_renderer.h"

#include <cstdint>
#include <unordered_map>

namespace fw::engine {

class GlUIRenderer final : public ui::UIRenderer {
public:
    GlUIRenderer() = default;
    ~GlUIRenderer() override;
    GlUIRenderer(const GlUIRenderer&) = delete;
    GlUIRenderer& operator=(const GlUIRenderer&) = delete;

    void Draw(const ui::UIDrawList& list) override;
    int drawCalls() const { return drawCalls_; }

private:
    struct GpuTexture {
        unsigned id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
    };
    bool Ready();
    const GpuTexture* Upload(const ui::UITexture& texture);

    render::ShaderProgram program_;
    bool failed_ = false;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::unordered_map<int, GpuTexture> textures_;
    int drawCalls_ = 0;
};

}  // namespace fw::engine
