#include "content/showcase_scene.h"

#include "content/rig/bicycle_builder.h"
#include "content/rig/rider_builder.h"
#include "content/rig/rig_prefabs.h"
#include "content/track/track_generator.h"
#include "content/track/track_scene_builder.h"
#include "feedback/audio/audio_mrg.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/mathf.h"
#include "platform/particles/particle_system.h"
#include "platform/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

namespace fw {

namespace {

using engine::GameObject;
namespace Quat = engine::Quat;
using engine::Time;
using engine::Vector3;
using render::Mesh;
using render::MeshBuilder;

std::shared_ptr<Mesh> Share(Mesh m) {
    return std::make_shared<Mesh>(std::move(m));
}

GameObject* MeshObject(const std::string& name, std::shared_ptr<Mesh> mesh,
                       engine::Transform* parent = nullptr,
                       std::shared_ptr<render::Material> material = nullptr) {
    GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
    go->AddComponent<render::MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<render::MeshRenderer>();
    if (material) r->SetSharedMaterial(std::move(material));
    return go;
}

// Where the racing line runs at a distance z down the track, on the terrain.
Vector3 LineAt(const content::TrackLayout& layout, float z) {
    const auto& line = layout.racingLine;
    auto after = std::lower_bound(
        line.begin(), line.end(), z,
        [](const content::RacingLinePoint& p, float v) { return p.position.z < v; });
    float x = line.front().position.x;
    if (after == line.end()) {
        x = line.back().position.x;
    } else if (after != line.begin()) {
        const Vector3 a = std::prev(after)->position, b = after->position;
        const float t = b.z > a.z ? (z - a.z) / (b.z - a.z) : 0.0f;
        x = a.x + (b.x - a.x) * t;
    }
    return {x, layout.terrain.SurfaceHeight(x, z), z};
}

// ------------------------------------------------------------------------ behaviours

// Rides the bicycle down the racing line and starts again at the top.
class ShowcaseRide final : public engine::Behaviour {
public:
    std::shared_ptr<const content::TrackLayout> layout;
    engine::Ref<engine::Transform> frontWheel, rearWheel;
    float speed = 7.0f;  // metres per second
    float start = 8.0f, end = 400.0f;
    float distance = 8.0f;

    void Update() override {
        distance += speed * Time::deltaTime();
        if (distance > end) distance = start;
        Place();
        float spin = speed / 0.36f * engine::Mathf::Rad2Deg * Time::deltaTime();
        for (auto* w : {frontWheel.Get(), rearWheel.Get()})
            if (w) w->Rotate(Vector3{spin, 0, 0});
    }
    void Place() {
        const Vector3 p = LineAt(*layout, distance), q = LineAt(*layout, distance + 1.5f);
        transform()->SetPosition(p);
        transform()->SetRotation(Quat::LookRotation(q - p));
    }
};

// Circles the camera round the rider, a little above, looking at the rider's back.
class OrbitCamera final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float radius = 7.0f, height = 2.2f, degreesPerSecond = 10.0f, angle = 130.0f;

    void LateUpdate() override {
        if (!target) return;
        angle += degreesPerSecond * Time::deltaTime();
        float a = angle * engine::Mathf::Deg2Rad;
        Vector3 centre = target->position() + Vector3{0, 1.0f, 0};
        Vector3 offset{std::sin(a) * radius, height, std::cos(a) * radius};
        transform()->SetPosition(centre + offset);
        transform()->LookAt(centre + Vector3{0, 0.1f, 0});
    }
};

// Turns about the world's up axis (coins).
class Spin final : public engine::Behaviour {
public:
    float degreesPerSecond = 120.0f;
    void Update() override {
        transform()->Rotate(Vector3{0, 1, 0}, degreesPerSecond * Time::deltaTime(),
                            engine::Space::World);
    }
};

// Keeps the snow emitter above and ahead of what the camera looks at.
class FollowXZ final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    // Ahead of the rider: flakes take seconds to fall, and the rider moves on meanwhile.
    Vector3 offset{0, 11, 22};
    void LateUpdate() override {
        if (target) transform()->SetPosition(target->position() + offset);
    }
};

}  // namespace

content::TrackDescription ShowcaseTrackDescription() {
    content::TrackDescription s;
    s.sceneName = kShowcaseSceneName;
    s.valid = true;
    s.seed = 20240611u;
    // A short piste in the narrowest corridor a track file allows, in a sparse forest on low
    // banks, so that the camera close behind the rider sees the sky over the trees.
    s.length = 480.0f;
    s.slope = 13.5f;
    s.widthMin = 30.0f;
    s.widthMax = 34.0f;
    s.curveAmplitude = 7.0f;
    s.curveWavelength = 440.0f;
    s.bankHeight = 4.0f;
    // Nothing stands on the racing line the rider follows: no ramps, no logs, no corridor trees.
    s.treeDensity = 0.6f;
    s.treesInCorridor = 0;
    s.rocks = 3;
    s.logs = 0;
    s.ramps = 0;
    s.rockShakeZones = 2;
    s.coinGroups = 4;
    s.finishPlates = false;
    s.palette = "snow";
    return s;
}

void BuildShowcaseScene(engine::Scene&) {
    auto layout = std::make_shared<const content::TrackLayout>(
        content::TrackGenerator::Generate(ShowcaseTrackDescription()));
    const content::TrackSceneObjects track = content::TrackSceneBuilder::BuildBackdrop(*layout);
    for (GameObject* coin : track.coins) coin->AddComponent<Spin>();

    // The rider on the default bicycle of the game's rig.
    GameObject* bike = GameObject::Create("Bicycle");
    content::BuildBicycle(*bike, CycleId::Default);
    content::RiderColors riderColors;
    riderColors.jacket = {0.10f, 0.60f, 0.85f};
    riderColors.helmet = {1.0f, 0.82f, 0.10f};
    MeshObject(
        "Rider",
        Share(content::RiderMesh(
            content::PoseOn(content::BicycleMeshesFor(CycleId::Default).geometry), riderColors)),
        bike->transform());
    engine::Transform* front = bike->transform()->Find("Handlebar/FrontWheel");
    engine::Transform* rear = bike->transform()->Find("RearWheel");
    // A soft shadow on the snow under the bike.
    auto shadowMaterial = render::Material::Create("Shadow", {0.25f, 0.32f, 0.45f, 0.35f});
    shadowMaterial->lit = false;
    shadowMaterial->vertexColors = false;
    shadowMaterial->blend = render::BlendMode::Transparent;
    GameObject* shadow = MeshObject("Shadow", Share(MeshBuilder::Cylinder(0.5f, 0.01f, 16)),
                                    bike->transform(), shadowMaterial);
    shadow->transform()->SetLocalPosition({0, 0.03f, 0});
    shadow->transform()->SetLocalScale({0.7f, 1, 1.9f});
    auto* ride = bike->AddComponent<ShowcaseRide>();
    ride->layout = layout;
    ride->frontWheel = front;
    ride->rearWheel = rear;
    // Round again before the finish straight, where the corridor runs out of forest.
    ride->end = layout->finishZ - content::TrackGenerator::kFinishStraight;
    ride->Place();

    // The camera.
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<render::Camera>();
    camera->SetFieldOfView(55.0f);
    camera->SetNearClipPlane(0.2f);
    camera->SetFarClipPlane(700.0f);
    auto* orbit = cam->AddComponent<OrbitCamera>();
    orbit->target = bike->transform();
    orbit->LateUpdate();

    // Snow falling round the rider.
    GameObject* snowObject = GameObject::Create("Snow");
    content::BuildSnow(*snowObject);
    auto* snow = snowObject->GetComponent<render::ParticleSystem>();
    // A fixed seed: the showcase looks the same in every screenshot.
    snow->main.randomSeed = 77;
    auto* follow = snowObject->AddComponent<FollowXZ>();
    follow->target = bike->transform();
    follow->LateUpdate();
    // Music, looping from the moment the scene opens.
    GameObject* music = GameObject::Create("Music");
    auto* bgm = music->AddComponent<audio::AudioSource>();
    bgm->SetClip(audio::AudioClip::Load("bgm"));
    bgm->SetLoop(true);
    bgm->SetPlayOnAwake(true);
    // The splash comes before the sound player: it obeys the player's stored sound switch itself.
    bgm->SetMute(engine::PlayerPrefs::GetInt(AudioMrg::keyIsSoundActive, 1) != 1);

    // The air is already full of snow when the scene opens.
    snow->Play();
    for (int i = 0; i < 100; ++i) snow->Simulate(0.1f);
}

}  // namespace fw
