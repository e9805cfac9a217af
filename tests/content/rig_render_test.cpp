// A picture of a row of bicycles with their riders, drawn offscreen: the rigs show up as
// coloured shapes against the sky and the picture is kept for a look (rig_bicycles.png).
#include "content/rig/rig_prefabs.h"
#include "platform/application.h"
#include "platform/backends/sdl/sdl_face.h"
#include "platform/game_object.h"
#include "platform/prefab.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

namespace fw::content {
namespace {

using engine::GameObject;

constexpr CycleId kShown[] = {
    CycleId::Default,          CycleId::BigWheel,         CycleId::Moto,
    CycleId::Electro,          CycleId::V2_BMX,           CycleId::Square,
    CycleId::Noramal_cycle_13, CycleId::Concept_Cycle_01, CycleId::Old_Cycle_03};

void BuildRow(engine::Scene&) {
    auto& s = render::Renderer::Get().settings;
    s.skyTop = {0.30f, 0.55f, 0.90f};
    s.skyHorizon = {0.84f, 0.91f, 0.98f};
    s.skyBottom = {0.84f, 0.91f, 0.98f};
    s.fogMode = render::FogMode::Off;
    s.ambientSky = {0.60f, 0.67f, 0.80f};
    s.ambientGround = {0.50f, 0.52f, 0.58f};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Quat::Euler(40, 60, 0));
    sun->AddComponent<render::Light>()->SetIntensity(0.9f);
    // Three rows of three, seen from the right side.
    int i = 0;
    for (CycleId id : kShown) {
        GameObject* rig = engine::Prefabs::Instantiate(BicyclePrefabName(id));
        float x = 1.6f * static_cast<float>(i / 3);
        float z = 2.4f * static_cast<float>(i % 3);
        float y = 2.4f * static_cast<float>(i / 3);
        rig->transform()->SetPosition({x, y, z});
        ++i;
    }
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<render::Camera>();
    camera->SetFieldOfView(40.0f);
    cam->transform()->SetPosition({16.0f, 3.4f, 2.4f});
    cam->transform()->LookAt({0.0f, 3.2f, 2.4f});
}

TEST(RigPicture, ShowsTheBicyclesInColourAgainstTheSky) {
    engine::SdlFace::Options o;
    o.vsync = false;
    o.fixedFrameTime = 1.0 / 60.0;
    o.width = 600;
    o.height = 800;
    auto face = engine::SdlFace::Create(o);
    ASSERT_NE(face, nullptr);
    engine::Application::Options ao;
    ao.face = std::move(face);
    engine::Application app(std::move(ao));
    RegisterRigPrefabs();
    app.sceneManager().registry().Register("RigRow", 0, BuildRow);
    app.sceneManager().LoadScene(0);
    auto& renderer = render::Renderer::Get();
    app.Run(3);
    renderer.CaptureNextFrame();
    app.RunFrame();
    ASSERT_TRUE(renderer.lastCapture().has_value());
    const render::Image& img = *renderer.lastCapture();
    img.WritePng("rig_bicycles.png");
    // The sky is blue-white; the bicycles' paint and tyres show as saturated or dark pixels
    // spread over the picture.
    int coloured = 0, dark = 0;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            render::Color32 c = img.At(x, y);
            int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
            coloured += hi - lo > 90 && c.r > c.b;  // warm paint, unlike the sky
            dark += hi < 50;
        }
    EXPECT_GT(coloured, 1000);
    EXPECT_GT(dark, 1000);
    // And from ahead and to the side, where the bars, pedals and extras show their width.
    GameObject* cam = GameObject::Find("Main Camera");
    ASSERT_NE(cam, nullptr);
    cam->transform()->SetPosition({9.0f, 6.0f, 12.0f});
    cam->transform()->LookAt({1.6f, 2.6f, 2.4f});
    renderer.CaptureNextFrame();
    app.RunFrame();
    ASSERT_TRUE(renderer.lastCapture().has_value());
    renderer.lastCapture()->WritePng("rig_bicycles_front.png");
    engine::Prefabs::Clear();
}

}  // namespace
}  // namespace fw::content
