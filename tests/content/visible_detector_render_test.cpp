// Whether an object is on screen, as the renderer of the windowed face (offscreen) drew it: the
// detector reads true while the camera draws the object and false once it is out of view.
#include "feedback/decorations/visible_detector.h"
#include "platform/application.h"
#include "platform/backends/sdl/sdl_face.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/transform.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(VisibleDetectorRender, IsTrueWhileACameraDrawsTheObjectAndFalseOutOfView) {
    engine::SdlFace::Options o;
    o.vsync = false;
    o.fixedFrameTime = 1.0 / 60.0;
    o.width = 160;
    o.height = 240;
    auto face = engine::SdlFace::Create(o);
    ASSERT_NE(face, nullptr);
    engine::Application::Options ao;
    ao.face = std::move(face);
    engine::Application app(std::move(ao));
    render::Renderer::Get();

    auto* cam = engine::GameObject::Create("Main Camera");
    cam->AddComponent<render::Camera>();
    cam->transform()->SetPosition({0, 0, -6});
    auto* box = engine::GameObject::Create("Sign");
    box->AddComponent<render::MeshFilter>()->SetSharedMesh(
        std::make_shared<render::Mesh>(render::MeshBuilder::Box({1, 1, 1})));
    box->AddComponent<render::MeshRenderer>();
    auto* detector = box->AddComponent<VisibleDetector>();

    app.RunFrame();
    app.RunFrame();  // the detector reads the frame drawn before
    EXPECT_TRUE(detector->isVisible);
    box->transform()->SetPosition({0, 0, -20});  // behind the camera
    app.RunFrame();
    app.RunFrame();
    EXPECT_FALSE(detector->isVisible);
}

}  // namespace
}  // namespace fw
