// bicycle-icons: renders the icon of every bicycle from its own 3D model, so that a new bicycle
// never needs a hand-drawn icon. Each bicycle is built alone (no rider), seen from the right and
// a little from ahead and above, lit like the game's tracks, drawn offscreen at twice the icon's
// size against a key colour that becomes transparent, and halved for smooth edges.
//
//   SDL_VIDEODRIVER=offscreen bicycle-icons <output-dir>
//
// Writes <output-dir>/bicycle_<CycleId name>.png, the catalogue's bicycleIconName. The icons are
// kept with the assets (assets/ui/bicycles) and packed into the UI atlas by the build.
#include "content/rig/bicycle_builder.h"
#include "contracts/game/cycle_id.h"
#include "platform/application.h"
#include "platform/backends/sdl/sdl_face.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene_manager.h"
#include "platform/transform.h"

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

using namespace fw;
using engine::GameObject;

constexpr int kIconWidth = 192;  // pixels
constexpr int kIconHeight = 128;
constexpr int kScale = 2;              // drawn at twice the size, then halved
constexpr float kFieldOfView = 24.0f;  // degrees, vertical
const render::Color kKey{1.0f, 0.0f, 1.0f};

void BuildStage(engine::Scene&) {
    auto& s = render::Renderer::Get().settings;
    s.skyTop = s.skyHorizon = s.skyBottom = kKey;
    s.sunGlow = 0.0f;
    s.fogMode = render::FogMode::Off;
    s.ambientSky = {0.62f, 0.66f, 0.76f};
    s.ambientGround = {0.48f, 0.48f, 0.54f};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(engine::Quat::Euler(40, -60, 0));
    sun->AddComponent<render::Light>()->SetIntensity(0.95f);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<render::Camera>()->SetFieldOfView(kFieldOfView);
}

// Points the camera at the bicycle so that its whole box fills the picture.
void Frame(GameObject& bicycle) {
    render::Aabb box;
    bool first = true;
    for (auto* r : bicycle.GetComponentsInChildren<render::MeshRenderer>(false)) {
        const render::Aabb b = r->bounds();
        if (first) box = b;
        box.Encapsulate(b.min);
        box.Encapsulate(b.max);
        first = false;
    }
    const engine::Vector3 centre = box.Center();
    const float radius = 0.5f * glm::length(box.Size());
    // From the right, a little from ahead and above: the frame, both wheels and the bars show.
    const engine::Vector3 view = glm::normalize(engine::Vector3(1.0f, 0.28f, 0.42f));
    const float aspect = static_cast<float>(kIconWidth) / kIconHeight;
    const float half = glm::radians(kFieldOfView) * 0.5f;
    // The box's sphere fits the narrower of the two fields of view; the side view is long, so
    // most bicycles are framed by the width.
    const float fit = std::min(std::tan(half), std::tan(half) * aspect);
    const float distance = radius * 0.72f / fit;
    GameObject* cam = GameObject::Find("Main Camera");
    cam->transform()->SetPosition(centre + view * distance);
    cam->transform()->LookAt(centre);
}

// The key colour becomes transparent; each icon pixel is the mean of 2 x 2 drawn pixels.
render::Image ToIcon(const render::Image& drawn) {
    render::Image icon(kIconWidth, kIconHeight, {0, 0, 0, 0});
    for (int y = 0; y < kIconHeight; ++y)
        for (int x = 0; x < kIconWidth; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int dy = 0; dy < kScale; ++dy)
                for (int dx = 0; dx < kScale; ++dx) {
                    const render::Color32 c = drawn.At(x * kScale + dx, y * kScale + dy);
                    const bool key = c.r > 235 && c.b > 235 && c.g < 20;
                    if (key) continue;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    ++a;
                }
            if (a == 0) continue;
            icon.Set(x, y,
                     {static_cast<std::uint8_t>(r / a), static_cast<std::uint8_t>(g / a),
                      static_cast<std::uint8_t>(b / a),
                      static_cast<std::uint8_t>(255 * a / (kScale * kScale))});
        }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bicycle-icons <output-dir>\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    engine::SdlFace::Options o;
    o.vsync = false;
    o.fixedFrameTime = 1.0 / 60.0;
    o.resizable = false;
    o.width = kIconWidth * kScale;
    o.height = kIconHeight * kScale;
    auto face = engine::SdlFace::Create(o);
    if (!face) {
        std::cerr << "bicycle-icons: no window (set SDL_VIDEODRIVER=offscreen)\n";
        return 1;
    }
    engine::Application::Options ao;
    ao.face = std::move(face);
    engine::Application app(std::move(ao));
    app.sceneManager().registry().Register("IconStage", 0, BuildStage);
    app.sceneManager().LoadScene(0);
    app.Run(2);
    auto& renderer = render::Renderer::Get();
    int written = 0;
    for (CycleId id : AllCycleIds()) {
        const std::string name(CycleIdName(id));
        GameObject* bicycle = GameObject::Create(name);
        content::BuildBicycle(*bicycle, id);
        Frame(*bicycle);
        app.RunFrame();
        renderer.CaptureNextFrame();
        app.RunFrame();
        const auto& drawn = renderer.lastCapture();
        if (!drawn || drawn->Width() < kIconWidth * kScale ||
            drawn->Height() < kIconHeight * kScale) {
            std::cerr << "bicycle-icons: no picture of " << name << "\n";
            return 1;
        }
        const std::filesystem::path file = out / ("bicycle_" + name + ".png");
        if (!ToIcon(*drawn).WritePng(file.string())) {
            std::cerr << "bicycle-icons: cannot write " << file << "\n";
            return 1;
        }
        ++written;
        engine::Object::DestroyImmediate(bicycle);
    }
    std::cout << "bicycle-icons: " << written << " icons in " << out.string() << "\n";
    return 0;
}
