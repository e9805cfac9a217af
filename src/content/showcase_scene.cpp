#include "content/showcase_scene.h"

#include "content/rig/bicycle_builder.h"
#include "content/rig/rider_builder.h"
#include "content/rig/rig_prefabs.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/behaviour.h"
#include "platform/game_object.h"
#include "platform/mathf.h"
#include "platform/particles/particle_system.h"
#include "platform/random.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/time.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace fw {

namespace {

using engine::Color;
using engine::GameObject;
namespace Quat = engine::Quat;
using engine::Time;
using engine::Vector3;
using render::Mesh;
using render::MeshBuilder;
using render::PrimitiveOptions;

// ------------------------------------------------------------------------ the slope

constexpr int kColumns = 97;  // samples across (x)
constexpr int kRows = 289;    // samples down the slope (z)
constexpr float kCell = 2.5f;
constexpr float kOriginX = -(kColumns - 1) * kCell * 0.5f;
constexpr float kOriginZ = -60.0f;
constexpr float kSlope = 0.24f;  // metres of drop per metre forward

// Smooth pseudo-random hills: value noise on a lattice, deterministic for a seed.
float Hash(int x, int z, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / static_cast<float>(0xffffff);
}
float ValueNoise(float x, float z, std::uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iz = static_cast<int>(std::floor(z));
    float fx = x - ix, fz = z - iz;
    fx = fx * fx * (3 - 2 * fx);
    fz = fz * fz * (3 - 2 * fz);
    float a = Hash(ix, iz, seed), b = Hash(ix + 1, iz, seed);
    float c = Hash(ix, iz + 1, seed), d = Hash(ix + 1, iz + 1, seed);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz;
}

// Where the track runs across the slope at a distance down it.
float TrackCentre(float z) {
    return 6.0f * std::sin(z / 70.0f) + 2.0f * std::sin(z / 29.0f + 1.0f);
}
constexpr float kTrackHalfWidth = 7.0f;

float SlopeHeight(float x, float z) {
    float across = x - TrackCentre(z);
    // The track lies in a shallow valley; the sides rise into hills.
    float valley = std::max(0.0f, std::abs(across) - kTrackHalfWidth - 3.0f);
    float sides = 0.0045f * valley * valley + 0.05f * valley;
    float hills =
        4.0f * ValueNoise(x / 40.0f, z / 40.0f, 7) + 1.2f * ValueNoise(x / 13.0f, z / 13.0f, 11);
    // Hills fade out on the track so it stays smooth to ride.
    float onTrack = engine::Mathf::Clamp01((std::abs(across) - kTrackHalfWidth) / 10.0f);
    return -kSlope * z + sides + hills * (0.25f + 0.75f * onTrack);
}

struct Slope {
    render::HeightGrid grid{kColumns, kRows};
    Slope() {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                grid.At(c, r) = SlopeHeight(kOriginX + c * kCell, kOriginZ + r * kCell);
    }
    // Height between the samples, the way the mesh's triangles lie (near enough for props).
    float HeightAt(float x, float z) const {
        float gx = std::clamp((x - kOriginX) / kCell, 0.0f, kColumns - 1.001f);
        float gz = std::clamp((z - kOriginZ) / kCell, 0.0f, kRows - 1.001f);
        int ix = static_cast<int>(gx), iz = static_cast<int>(gz);
        float fx = gx - ix, fz = gz - iz;
        float a = grid.At(ix, iz), b = grid.At(ix + 1, iz), c = grid.At(ix, iz + 1),
              d = grid.At(ix + 1, iz + 1);
        return (a + (b - a) * fx) * (1 - fz) + (c + (d - c) * fx) * fz;
    }
};

Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

Color SnowColor(const render::TerrainSample& s) {
    float across = std::abs(s.position.x - TrackCentre(s.position.z));
    float n = Hash(s.x, s.z, 3) * 0.05f;
    if (s.slope > 38.0f)
        return Shade({0.52f, 0.54f, 0.60f}, 0.95f + n);  // bare rock on steep sides
    if (across < kTrackHalfWidth - 0.5f)
        return Shade({0.86f, 0.90f, 0.97f}, 0.97f + n);  // packed track
    if (across < kTrackHalfWidth + 1.5f)
        return Shade({0.80f, 0.85f, 0.95f}, 0.97f + n);  // its edge
    return Shade({0.97f, 0.98f, 1.0f}, 0.96f + n);
}

// ------------------------------------------------------------------------ props

glm::mat4 At(Vector3 p, Vector3 eulerDegrees = {0, 0, 0}, Vector3 scale = {1, 1, 1}) {
    return glm::translate(glm::mat4(1.0f), p) * glm::mat4_cast(Quat::Euler(eulerDegrees)) *
           glm::scale(glm::mat4(1.0f), scale);
}

Mesh PineTree(float height, Color needles, float snow) {
    MeshBuilder b;
    const Color bark{0.42f, 0.28f, 0.18f};
    b.Add(MeshBuilder::Cylinder(0.12f * height / 6, height * 0.3f, 5), At({0, height * 0.15f, 0}),
          bark);
    const int tiers = 3;
    for (int i = 0; i < tiers; ++i) {
        float t = static_cast<float>(i) / tiers;
        float radius = height * (0.32f - 0.08f * i);
        float tier = height * (0.42f - 0.06f * i);
        float y = height * (0.22f + 0.25f * t) + tier * 0.5f;
        Color c = Shade(needles, 1.0f + 0.06f * i);
        b.Add(MeshBuilder::Cone(radius, tier, 7), At({0, y, 0}, {0, 25.0f * i, 0}), c);
        // Snow lies on the upper part of each tier.
        float cap = tier * snow;
        b.Add(MeshBuilder::Cone(radius * snow * 1.02f, cap, 7),
              At({0, y + tier * 0.5f - cap * 0.5f + 0.01f, 0}, {0, 25.0f * i, 0}),
              Color{0.96f, 0.97f, 1.0f});
    }
    return b.Build();
}

Mesh Rock(std::uint32_t seed) {
    Mesh m = MeshBuilder::Icosphere(1.0f, 1, {render::Shading::Flat, {0.55f, 0.56f, 0.60f}});
    // Pushes the corners in and out for an irregular stone.
    std::vector<glm::vec3> v = m.Vertices();
    for (auto& p : v) {
        float n = ValueNoise(p.x * 2.1f + seed, p.z * 2.1f - seed, seed) * 0.45f + 0.75f;
        p *= n;
    }
    m.SetVertices(std::move(v));
    m.RecalculateFlatNormals();
    return m;
}

Mesh Coin() {
    MeshBuilder b;
    b.Add(MeshBuilder::Cylinder(0.35f, 0.08f, 12), At({0, 0, 0}, {90, 0, 0}),
          Color{1.0f, 0.80f, 0.15f});
    b.Add(MeshBuilder::Cylinder(0.22f, 0.10f, 12), At({0, 0, 0}, {90, 0, 0}),
          Color{1.0f, 0.90f, 0.35f});
    return b.Build();
}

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

// ------------------------------------------------------------------------ behaviours

// Rides the bicycle down the track and starts again at the top.
class ShowcaseRide final : public engine::Behaviour {
public:
    std::shared_ptr<Slope> slope;
    engine::Ref<engine::Transform> frontWheel, rearWheel;
    float speed = 7.0f;
    float start = 8.0f, end = 600.0f;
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
        float z = distance, x = TrackCentre(z);
        float ahead = 1.5f;
        Vector3 p{x, slope->HeightAt(x, z), z};
        Vector3 q{TrackCentre(z + ahead), slope->HeightAt(TrackCentre(z + ahead), z + ahead),
                  z + ahead};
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

void BuildShowcaseScene(engine::Scene&) {
    auto& renderer = render::Renderer::Get();
    render::RenderSettings& s = renderer.settings;
    s.skyTop = {0.30f, 0.55f, 0.90f};
    s.skyHorizon = {0.84f, 0.91f, 0.98f};
    s.skyBottom = {0.93f, 0.96f, 1.0f};
    s.skyExponent = 0.55f;
    s.fogMode = render::FogMode::ExponentialSquared;
    s.fogColor = s.skyHorizon;
    s.fogDensity = 0.0058f;
    s.ambientSky = {0.60f, 0.67f, 0.80f};
    s.ambientGround = {0.50f, 0.52f, 0.58f};
    s.sunGlow = 0.4f;

    engine::Xorshift128 rng(20240611u);
    auto slope = std::make_shared<Slope>();

    // Sun from behind the left shoulder of a rider going down the slope.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quat::Euler(42, 35, 0));
    sun->AddComponent<render::Light>()->SetIntensity(0.85f);

    // Terrain: a chunk per 32 x 32 cells, each with three levels of detail.
    render::TerrainChunkOptions topt;
    topt.terrain.cellSize = {kCell, kCell};
    topt.terrain.origin = {kOriginX, 0, kOriginZ};
    topt.terrain.coloring = render::TerrainColoring::PerFace;
    topt.terrain.color = SnowColor;
    topt.terrain.skirtDepth = 1.5f;
    topt.chunkCells = 32;
    topt.lodCount = 3;
    topt.lodDistances = {90.0f, 200.0f};
    render::TerrainChunks chunks = MeshBuilder::TerrainChunked(slope->grid, topt);
    GameObject* terrain = GameObject::Create("Terrain");
    for (auto& chunk : chunks.chunks) {
        std::vector<std::shared_ptr<Mesh>> lods;
        for (auto& m : chunk.lods) lods.push_back(Share(std::move(m)));
        GameObject* go = GameObject::Create("Chunk", terrain->transform());
        go->AddComponent<render::MeshFilter>()->SetLods(std::move(lods), chunks.lodDistances);
        go->AddComponent<render::MeshRenderer>();
    }

    // Trees: three kinds, on both sides of the track, denser away from it.
    std::vector<std::shared_ptr<Mesh>> pines = {
        Share(PineTree(7.0f, {0.16f, 0.38f, 0.26f}, 0.32f)),
        Share(PineTree(9.5f, {0.12f, 0.32f, 0.22f}, 0.28f)),
        Share(PineTree(5.5f, {0.20f, 0.44f, 0.28f}, 0.40f)),
    };
    GameObject* forest = GameObject::Create("Forest");
    int trees = 0;
    for (int attempt = 0; attempt < 6000 && trees < 900; ++attempt) {
        float z = rng.Range(kOriginZ + 5.0f, kOriginZ + (kRows - 2) * kCell);
        float side = rng.value() < 0.5f ? -1.0f : 1.0f;
        // Most trees in the first few rows beside the track, fewer further out.
        float out = kTrackHalfWidth + 3.0f + 70.0f * rng.value() * rng.value();
        float x = TrackCentre(z) + side * out;
        if (x < kOriginX + 3.0f || x > -kOriginX - 3.0f) continue;
        GameObject* t = MeshObject("Tree", pines[static_cast<std::size_t>(rng.Range(0, 3))],
                                   forest->transform());
        t->SetTag("Tree");
        float scale = rng.Range(0.8f, 1.25f);
        t->transform()->SetPosition({x, slope->HeightAt(x, z) - 0.3f, z});
        t->transform()->SetRotation(Quat::Euler(0, rng.Range(0.0f, 360.0f), 0));
        t->transform()->SetLocalScale({scale, scale, scale});
        ++trees;
    }

    // Rocks beside the track, half sunk in the snow.
    std::vector<std::shared_ptr<Mesh>> rocks = {Share(Rock(1)), Share(Rock(2))};
    GameObject* stones = GameObject::Create("Rocks");
    for (int i = 0; i < 70; ++i) {
        float z = rng.Range(kOriginZ + 5.0f, kOriginZ + (kRows - 2) * kCell);
        float side = rng.value() < 0.5f ? -1.0f : 1.0f;
        float x = TrackCentre(z) + side * rng.Range(kTrackHalfWidth + 1.0f, 40.0f);
        GameObject* r =
            MeshObject("Rock", rocks[static_cast<std::size_t>(i % 2)], stones->transform());
        float size = rng.Range(0.5f, 1.6f);
        r->transform()->SetPosition({x, slope->HeightAt(x, z) - size * 0.3f, z});
        r->transform()->SetRotation(
            Quat::Euler(rng.Range(0.0f, 30.0f), rng.Range(0.0f, 360.0f), 0));
        r->transform()->SetLocalScale({size * 1.3f, size * 0.8f, size});
    }

    // Start gate with its banner.
    {
        float z = 14.0f, x = TrackCentre(z), y = slope->HeightAt(x, z);
        auto post = Share(MeshBuilder::Cylinder(0.18f, 5.0f, 8, true,
                                                {render::Shading::Flat, {0.85f, 0.86f, 0.9f}}));
        auto banner = Share(
            MeshBuilder::Box({10.0f, 1.3f, 0.25f}, {render::Shading::Flat, {0.90f, 0.20f, 0.22f}}));
        GameObject* gate = GameObject::Create("StartGate");
        gate->transform()->SetPosition({x, y, z});
        MeshObject("PostLeft", post, gate->transform())
            ->transform()
            ->SetLocalPosition({-5.0f, 2.5f, 0});
        MeshObject("PostRight", post, gate->transform())
            ->transform()
            ->SetLocalPosition({5.0f, 2.5f, 0});
        MeshObject("Banner", banner, gate->transform())
            ->transform()
            ->SetLocalPosition({0, 4.6f, 0});
        GameObject* sign = GameObject::Create("Sign", gate->transform());
        sign->transform()->SetLocalPosition({0, 4.6f, -0.14f});
        auto* text = sign->AddComponent<render::TextMesh>();
        text->SetCharacterSize(0.75f);
        text->SetColor({1, 1, 1, 1});
        text->SetDepth(0.04f);
        text->SetText("FREEWHEEL");
    }

    // Coins down the track.
    auto coin = Share(Coin());
    GameObject* coins = GameObject::Create("Coins");
    for (int i = 0; i < 24; ++i) {
        float z = 30.0f + i * 6.0f, x = TrackCentre(z) + 2.5f * std::sin(i * 0.6f);
        GameObject* c = MeshObject("Coin", coin, coins->transform());
        c->transform()->SetPosition({x, slope->HeightAt(x, z) + 0.8f, z});
        c->transform()->SetRotation(Quat::Euler(0, i * 20.0f, 0));
        c->AddComponent<Spin>();
    }

    // The rider.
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
    ride->slope = slope;
    ride->frontWheel = front;
    ride->rearWheel = rear;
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

    // The air is already full of snow when the scene opens.
    snow->Play();
    for (int i = 0; i < 100; ++i) snow->Simulate(0.1f);
}

}  // namespace fw
