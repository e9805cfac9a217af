#pragma once
// An engine with the real windowed face on SDL's offscreen driver (EGL on Mesa's software
// renderer), fixed 1/60 s frames, and helpers to build small scenes and read what they show.
#include "platform/application.h"
#include "platform/backends/sdl/sdl_face.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace fw::render::testing {

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 240;

    void SetUp() override;
    void TearDown() override;
    // The engine on a window with an OpenGL ES 3.0 context (gles) or desktop OpenGL 3.3 core.
    void Open(bool gles);

    // Runs one frame and returns what it showed.
    Image Frame();
    // A camera at position looking at target; plain settings: no fog, solid blue sky.
    Camera* MakeCamera(engine::Vector3 position, engine::Vector3 target);
    // An unlit box of one colour (what it shows does not depend on light).
    engine::GameObject* MakeBox(engine::Vector3 position, engine::Vector3 size, Color color,
                                bool lit = false);
    // Where a world point shows in an image from Frame (column, row from the top).
    glm::ivec2 PixelOf(const Camera& camera, engine::Vector3 world) const;

    engine::SdlFace* face = nullptr;
    std::unique_ptr<engine::Application> app;
    Renderer* renderer = nullptr;
};

// Colour distance in 0..255 units (largest channel difference).
int ColorDistance(Color32 a, Color32 b);
Color32 ToColor32(const Color& c);

}  // namespace fw::render::testing
