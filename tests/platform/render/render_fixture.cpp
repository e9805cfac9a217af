/*
 * Starts an engine on a small offscreen window for each test and turns its frames into images.
 * SetUp calls Open, which creates the face, hands it to the application and sets a plain scene
 * look. A test then adds objects, calls Frame and looks up pixels through PixelOf. TearDown ends
 * the application before clearing the borrowed pointers.
 */
#include "render_fixture.h"

#include "platform/log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace fw::render::testing {

void RenderTest::SetUp() {
    Open(false);
}

void RenderTest::Open(bool gles) {
    engine::SdlFace::Options o;
    o.gles = gles;
    o.width = kWidth;
    o.height = kHeight;
    o.vsync = false;
    o.fixedFrameTime = 1.0 / 60.0;
    auto f = engine::SdlFace::Create(o);
    ASSERT_NE(f, nullptr) << "no offscreen OpenGL window (is SDL_VIDEODRIVER=offscreen set?)";
    // Kept as a plain pointer because ownership moves into the application below.
    face = f.get();
    engine::Application::Options ao;
    ao.face = std::move(f);
    app = std::make_unique<engine::Application>(std::move(ao));
    app->sceneManager().CreateScene("Test");
    renderer = &Renderer::Get();
    ASSERT_TRUE(renderer->gpuAvailable());
    RenderSettings& s = renderer->settings;
    s.fogMode = FogMode::Off;
    // Three equal colours make the gradient one solid blue.
    s.skyTop = s.skyHorizon = s.skyBottom = {0.0f, 0.0f, 1.0f};
    s.sunGlow = 0.0f;
}

void RenderTest::TearDown() {
    app.reset();
    face = nullptr;
    renderer = nullptr;
}

Image RenderTest::Frame() {
    // The request must come before RunFrame, since it applies to the next frame.
    renderer->CaptureNextFrame();
    app->RunFrame();
    EXPECT_TRUE(renderer->lastCapture().has_value());
    // EXPECT above does not stop the test, so a missing capture yields an empty image.
    return renderer->lastCapture() ? *renderer->lastCapture() : Image{};
}

Camera* RenderTest::MakeCamera(engine::Vector3 position, engine::Vector3 target) {
    auto* go = engine::GameObject::Create("Camera");
    go->SetTag("MainCamera");
    go->transform()->SetPosition(position);
    go->transform()->LookAt(target);
    return go->AddComponent<Camera>();
}

engine::GameObject* RenderTest::MakeBox(engine::Vector3 position, engine::Vector3 size, Color color,
                                        bool lit) {
    auto* go = engine::GameObject::Create("Box");
    go->transform()->SetPosition(position);
    go->AddComponent<MeshFilter>()->SetMesh(MeshBuilder::Box(size));
    auto material = Material::Create("Box", color);
    material->lit = lit;
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

glm::ivec2 RenderTest::PixelOf(const Camera& camera, engine::Vector3 world) const {
    engine::Vector3 p = camera.WorldToScreenPoint(world);
    // Screen y counts up from the bottom and image rows down from the top: y = 0.5 gives row 239.
    // Points outside the view are not clamped.
    return {static_cast<int>(std::floor(p.x)), kHeight - 1 - static_cast<int>(std::floor(p.y))};
}

int ColorDistance(Color32 a, Color32 b) {
    // Alpha is ignored: (255, 0, 0) against (250, 3, 0) gives 5.
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

Color32 ToColor32(const Color& c) {
    return Color32::FromColor(c);
}

}  // namespace fw::render::testing
