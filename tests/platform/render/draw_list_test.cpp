// What a camera's draw list holds and in which order, built on the headless face: no GL
// context is made, so culling, sorting and batching are checked apart from drawing.
#include "platform/render/draw_list.h"

#include "platform/particles/particle_system.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_billboard.h"
#include "testkit/engine_fixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace fw::render {
namespace {

using engine::GameObject;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr int kShortLayer = 8;   // culled beyond kShortDistance
constexpr int kHiddenLayer = 9;  // left out of the camera's mask
constexpr float kShortDistance = 30.0f;

// A camera at the origin looking along +z, and around it opaque and transparent boxes,
// particles and sprites, some of them masked out, behind the camera or past their layer's
// distance.
class DrawListTest : public fw::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera = Make("Camera")->AddComponent<Camera>();
        camera->SetLayerCullDistance(kShortLayer, kShortDistance);
        camera->SetCullingMask(~(1u << kHiddenLayer));

        // Created first, so its id is the lowest: only its render queue puts it after the rest.
        auto decal = Material::Create("Decal");
        decal->renderQueue = 1;
        auto ground = Material::Create("Ground");
        auto rock = Material::Create("Rock");
        auto glass = Material::Create("Glass");
        glass->blend = BlendMode::Transparent;

        Box("Rock", {0, 0, 10}, rock);
        Box("Ground", {0, 0, 12}, ground);
        Box("Decal", {0, 0, 8}, decal);
        Box("Ground2", {1, 0, 14}, ground);
        Box("FarGlass", {0, 0, 40}, glass);
        Box("NearGlass", {0, 0, 15}, glass);
        // Its near face is within the layer's distance, its centre is not.
        Box("LongGlass", {0, 0, 34}, glass, kShortLayer, longMesh);
        Box("Masked", {0, 0, 10}, rock, kHiddenLayer);
        Box("Behind", {0, 0, -10}, rock);
        Box("TooFar", {0, 0, 50}, rock, kShortLayer);

        Snow("Snow", {0, 0, 30}, 0);
        Snow("FarSnow", {0, 0, 35}, kShortLayer);
        Sprite("Marker", {0, 0, 25}, BlendMode::Transparent);
        Sprite("Marker2", {0, 0, 24}, BlendMode::Transparent);
        Sprite("Glint", {0, 0, 20}, BlendMode::Additive);
        Sprite("FarMarker", {0, 0, 31}, BlendMode::Transparent, kShortLayer);
    }

    void Box(const std::string& name, Vector3 position, std::shared_ptr<Material> material,
             int layer = 0, std::shared_ptr<Mesh> mesh = nullptr) {
        GameObject* go = Make(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh ? mesh : box);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::move(material));
        renderers.push_back(r);
    }
    void Snow(const std::string& name, Vector3 position, int layer) {
        GameObject* go = Make(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Stop(true);
        ps->shape.shape = ParticleShape::Point;
        ps->Emit(3);
        systems.push_back(ps);
    }
    void Sprite(const std::string& name, Vector3 position, BlendMode blend, int layer = 0) {
        GameObject* go = Make(name);
        go->SetLayer(layer);
        go->transform()->SetPosition(position);
        auto* s = go->AddComponent<SpriteBillboard>();
        s->blend = blend;
        sprites.push_back(s);
    }

    void Build() { list.Build(*camera, {renderers, systems, sprites}); }

    static std::string NameOf(const DrawEntry& e) {
        return e.mesh ? e.mesh->renderer->gameObject()->name()
                      : e.sprite->source->gameObject()->name();
    }
    std::vector<std::string> Names(std::size_t first, std::size_t count) const {
        std::vector<std::string> out;
        for (std::size_t i = first; i < first + count; ++i)
            out.push_back(NameOf(list.entries()[i]));
        return out;
    }

    std::shared_ptr<Mesh> box = std::make_shared<Mesh>(MeshBuilder::Box(Vector3(1)));
    std::shared_ptr<Mesh> longMesh = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 10}));
    Camera* camera = nullptr;
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> systems;
    std::vector<SpriteBillboard*> sprites;
    DrawList list;
};

TEST_F(DrawListTest, KeepsWhatTheCameraSeesWithinEachLayersDistance) {
    Build();
    std::vector<std::string> all = Names(0, list.entries().size());
    EXPECT_THAT(all,
                UnorderedElementsAre("Rock", "Ground", "Decal", "Ground2", "FarGlass", "NearGlass",
                                     "LongGlass", "Snow", "Marker", "Marker2", "Glint"));
    // Masked, behind and too far; particles and sprites are left out without being counted.
    EXPECT_EQ(list.counts().culledRenderers, 3);
    EXPECT_EQ(list.counts().visibleRenderers, 7);
    EXPECT_EQ(list.counts().particles, 3 + 3);
    EXPECT_EQ(list.spriteVertices().size(), 6u * 4u);
}

TEST_F(DrawListTest, OpaqueByQueueMaterialAndMeshThenTheRestFarToNear) {
    Build();
    Build();  // a second build replaces the first
    ASSERT_EQ(list.entries().size(), 11u);
    // Ground and Ground2 share material and mesh: their order among themselves is free.
    EXPECT_THAT(Names(0, 2), UnorderedElementsAre("Ground", "Ground2"));
    EXPECT_THAT(Names(2, 9), ElementsAre("Rock", "Decal", "FarGlass", "LongGlass", "Snow", "Marker",
                                         "Marker2", "Glint", "NearGlass"));

    struct Run {
        std::string first;
        std::size_t count;  // instances or quads
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs;
    for (const DrawRun& r : list.runs()) {
        runs.push_back(r.mesh ? Run{r.mesh->material->Name(), r.count}
                              : Run{r.sprite->source->gameObject()->name(), r.quads});
    }
    // The snow and both markers share texture and blending and lie side by side in the quads;
    // the additive glint needs a draw of its own.
    EXPECT_THAT(runs,
                ElementsAre(Run{"Ground", 2}, Run{"Rock", 1}, Run{"Decal", 1}, Run{"Glass", 1},
                            Run{"Glass", 1}, Run{"Snow", 5}, Run{"Glint", 1}, Run{"Glass", 1}));

    // Each mesh entry's instance carries its own model matrix, in drawing order.
    std::size_t instance = 0;
    for (const DrawEntry& e : list.entries()) {
        if (!e.mesh) continue;
        const float* m = &list.instances()[instance++ * DrawList::kInstanceFloats];
        Vector3 position = e.mesh->renderer->transform()->position();
        EXPECT_EQ(Vector3(m[12], m[13], m[14]), position) << NameOf(e);
    }
    EXPECT_EQ(list.instances().size(), 7 * DrawList::kInstanceFloats);
}

// Sprites that share their texture go out as one draw however they were collected: a field of
// name tags collected near to far is drawn far to near, still in one call, and the quads lie in
// the order they are drawn.
TEST_F(DrawListTest, SpritesOfOneTextureAreOneDrawWhateverOrderTheyWereCollectedIn) {
    renderers.clear();
    systems.clear();
    sprites.clear();
    for (float z : {12.0f, 28.0f, 16.0f, 22.0f}) Sprite("Tag", {0, 0, z}, BlendMode::Transparent);
    Build();
    ASSERT_EQ(list.runs().size(), 1u);
    EXPECT_EQ(list.runs()[0].quads, 4u);
    std::vector<float> drawn;
    for (std::size_t q = 0; q < 4; ++q) drawn.push_back(list.spriteVertices()[q * 4].position[2]);
    EXPECT_THAT(drawn, ElementsAre(28.0f, 22.0f, 16.0f, 12.0f));
}

// A blended material of a lower render queue goes before the rest whatever its distance, so
// the shadows under a field of riders are one draw and the name tags far to near another.
TEST_F(DrawListTest, ALowerQueueBlendsFirstAndItsSharedMeshIsOneDraw) {
    renderers.clear();
    systems.clear();
    sprites.clear();
    auto shadow = Material::Create("Shadow");
    shadow->blend = BlendMode::Transparent;
    shadow->renderQueue = -1;
    for (float z : {10.0f, 20.0f, 30.0f}) {
        Box("Shadow", {0, 0, z}, shadow);
        Sprite("Tag", {0, 1, z}, BlendMode::Transparent);
    }
    Build();
    std::vector<std::string> runs;
    for (const DrawRun& r : list.runs())
        runs.push_back((r.mesh ? r.mesh->material->Name() : "sprites") + " " +
                       std::to_string(r.mesh ? r.count : r.quads));
    EXPECT_THAT(runs, ElementsAre("Shadow 3", "sprites 3"));
}

}  // namespace
}  // namespace fw::render
