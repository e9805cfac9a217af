// What the renderer shows, read back from real frames on SDL's offscreen driver.
#include "render_fixture.h"

#include "platform/render/sprite_billboard.h"
#include "platform/render/texture.h"
#include "platform/resources.h"
#include "testkit/engine_fixture.h"
#include "testkit/vector_matchers.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace fw::render::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// ------------------------------------------------------------------ sky and ground

TEST_F(RenderTest, SkyGradientFillsTheTopAndTerrainTheBottom) {
    // Replaces the fixture's solid sky with a gradient. Horizon and bottom are equal, so only the
    // part above the horizon changes colour.
    RenderSettings& s = renderer->settings;
    s.skyTop = {0.05f, 0.15f, 0.80f};
    s.skyHorizon = {0.90f, 0.90f, 0.95f};
    s.skyBottom = {0.90f, 0.90f, 0.95f};
    s.skyExponent = 1.0f;
    // Flat brown ground 500 m across, below a camera 2 m up looking at the horizon.
    HeightGrid grid(51, 51, 0.0f);
    TerrainOptions t;
    // 51 samples a side make 50 cells of 10 m, and the origin at -250 centres the 500 m square
    // under the camera.
    t.cellSize = {10, 10};
    t.origin = {-250, 0, -250};
    t.color = [](const TerrainSample&) { return Color{0.55f, 0.30f, 0.10f}; };
    auto* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>()->SetMesh(MeshBuilder::Terrain(grid, t));
    auto material = Material::Create("Ground");
    material->lit = false;
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    // Position and target share the height 2, so the view is level and the horizon falls on the
    // middle row, 120.
    MakeCamera({0, 2, 0}, {0, 2, 10});

    Image img = Frame();
    // The top row looks 30 degrees up (half the 60 degree field of view).
    Color32 top =
        ToColor32(Color::Lerp(s.skyHorizon, s.skyTop, std::sin(30.0f * engine::Mathf::Deg2Rad)));
    // sin 30 degrees is 0.5, so the expected colour lies halfway between horizon and top: about
    // (0.475, 0.525, 0.875).
    EXPECT_LE(ColorDistance(img.At(kWidth / 2, 0), top), 12);
    // Just above the horizon the sky has the horizon's colour.
    EXPECT_LE(ColorDistance(img.At(kWidth / 2, kHeight / 2 - 6), ToColor32(s.skyHorizon)), 16);
    // Blue deepens row by row going up.
    float b0 = img.MeanColor(0, 0, kWidth, 4).b - img.MeanColor(0, 0, kWidth, 4).r;
    // Blue minus red measures how blue the sky is: 0.05 for the horizon colour and 0.75 for the
    // top colour. Plain blue would hardly tell them apart, as the pale horizon has even more of
    // it.
    float b1 = img.MeanColor(0, 40, kWidth, 4).b - img.MeanColor(0, 40, kWidth, 4).r;
    float b2 = img.MeanColor(0, 80, kWidth, 4).b - img.MeanColor(0, 80, kWidth, 4).r;
    EXPECT_GT(b0, b1);
    EXPECT_GT(b1, b2);
    // The lower quarter is ground.
    Color bottom = img.MeanColor(0, kHeight * 3 / 4, kWidth, kHeight / 4);
    // The averaged band is rows 180 to 239. At row 180 the view ray meets the ground about 7 m
    // ahead, so no sky mixes into the mean.
    EXPECT_LE(ColorDistance(ToColor32(bottom), ToColor32(Color{0.55f, 0.30f, 0.10f})), 6);
}

// ------------------------------------------------------------------ fog

struct FogCase {
    const char* name;
    FogMode mode;
    // True when the far tree must come out closer to the fog colour than the near one; false when
    // both must keep their plain green.
    bool farPaler;
};

class FogTest : public RenderTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(FogTest, FarTreesFadeIntoTheFogColour) {
    const FogCase& c = GetParam();
    RenderSettings& s = renderer->settings;
    s.fogMode = c.mode;
    s.fogColor = {0.85f, 0.90f, 0.95f};
    s.fogDensity = 0.009f;
    // The sky takes the fog colour too, so the background is what a fully fogged object would fade
    // into.
    s.skyTop = s.skyHorizon = s.skyBottom = s.fogColor;
    const Color green{0.10f, 0.35f, 0.15f};
    // A near tree and a far one eight times as big, so both cover many pixels.
    auto tree = std::make_shared<Mesh>(MeshBuilder::Cone(1.0f, 3.0f, 8));
    auto material = Material::Create("Tree", green);
    // Unlit, so the only thing that can move a pixel away from the plain green is fog.
    material->lit = false;
    auto plant = [&](Vector3 p, float scale) {
        auto* go = GameObject::Create("Tree");
        go->SetTag("Tree");
        go->transform()->SetPosition(p);
        go->transform()->SetLocalScale(Vector3(scale));
        go->AddComponent<MeshFilter>()->SetSharedMesh(tree);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    };
    // The far position is the near one times 8 with x mirrored (20 = 8 x 2.5, 144 = 8 x 18). With
    // the scale of 8 both trees look equally large, on opposite sides of the centre, and neither
    // hides the other.
    const Vector3 nearTree{-2.5f, 0, 18}, farTree{20, 0, 144};
    plant(nearTree, 1.0f);
    plant(farTree, 8.0f);
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 10});

    Image img = Frame();
    Color32 nearPixel = img.At(PixelOf(*cam, nearTree).x, PixelOf(*cam, nearTree).y);
    Color32 farPixel = img.At(PixelOf(*cam, farTree).x, PixelOf(*cam, farTree).y);
    Color32 fog = ToColor32(s.fogColor);
    if (c.farPaler) {
        // The margin of 40 demands a clear difference: if the far pixel is 30 from the fog colour,
        // the near one must be more than 70 away.
        EXPECT_LT(ColorDistance(farPixel, fog) + 40, ColorDistance(nearPixel, fog));
        EXPECT_GT(farPixel.r + farPixel.g + farPixel.b,
                  nearPixel.r + nearPixel.g + nearPixel.b + 120);
        // The amount is the one RenderSettings promises for that distance.
        float visibility = s.FogVisibility(glm::length(farTree));
        // The camera stands at the origin, so the length of the position is the distance along the
        // view ray, about 145.4, rather than the depth of 144. Lerp starts at the fog colour, so a
        // visibility of 0 means pure fog and 1 means plain green.
        EXPECT_LE(ColorDistance(farPixel, ToColor32(Color::Lerp(s.fogColor, green, visibility))),
                  14);
    } else {
        // Without fog, distance must leave no trace: both pixels match each other and the
        // material.
        EXPECT_LE(ColorDistance(farPixel, nearPixel), 4);
        EXPECT_LE(ColorDistance(farPixel, ToColor32(green)), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FogTest,
                         ::testing::Values(FogCase{"ExponentialSquared",
                                                   FogMode::ExponentialSquared, true},
                                           FogCase{"Exponential", FogMode::Exponential, true},
                                           FogCase{"Off", FogMode::Off, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ culling

struct CullCase {
    const char* name;
    int layer;
    float distance;
    float layer8Limit;  // cull distance of layer 8
    // Expected result, checked against the pixels, the frame's statistics and the renderer's own
    // visibility flag.
    bool drawn;
};

class LayerCullTest : public RenderTest, public ::testing::WithParamInterface<CullCase> {};

TEST_P(LayerCullTest, LayersAreDrawnOnlyWithinTheirDistanceAndMask) {
    const CullCase& c = GetParam();
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    cam->SetLayerCullDistance(8, c.layer8Limit);
    // Inverting the single bit 9 leaves the other 31 layers switched on.
    cam->SetCullingMask(~(1u << 9));  // layer 9 is never drawn
    // The box grows with its distance, so it covers the same part of the view in each case. At 150
    // it is 30 wide and starts at 135, wholly past the limit of 100; at 50 it ends at 55, wholly
    // inside it.
    GameObject* box = MakeBox({0, 0, c.distance}, Vector3(c.distance * 0.2f), {1, 0, 0});
    box->SetLayer(c.layer);

    Image img = Frame();
    Color32 centre = img.At(kWidth / 2, kHeight / 2);
    // The fixture's sky is blue, so a box that was not drawn leaves a centre pixel 255 away from
    // red.
    bool red = ColorDistance(centre, {255, 0, 0, 255}) < 8;
    EXPECT_EQ(red, c.drawn);
    // The box is the only renderer in the scene, so the count is 1 or 0.
    EXPECT_EQ(renderer->stats().visibleRenderers, c.drawn ? 1 : 0);
    EXPECT_EQ(box->GetComponent<MeshRenderer>()->isVisible(), c.drawn);
}

// The second and third cases differ only in layer, which ties the culling to layer 8 rather than
// to distance alone. A limit of 0 sets no limit of its own, so the box at 150 shows again.
INSTANTIATE_TEST_SUITE_P(Cases, LayerCullTest,
                         ::testing::Values(CullCase{"WithinItsDistance", 8, 50, 100, true},
                                           CullCase{"PastItsDistance", 8, 150, 100, false},
                                           CullCase{"OtherLayerUnaffected", 0, 150, 100, true},
                                           CullCase{"NoDistanceMeansFarPlane", 8, 150, 0, true},
                                           CullCase{"MaskedOut", 9, 20, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ObjectsOutsideTheViewAreNotDrawn) {
    MakeCamera({0, 0, 0}, {0, 0, 1});
    MakeBox({0, 0, 10}, Vector3(1), {1, 0, 0});
    MakeBox({0, 0, -10}, Vector3(1), {1, 0, 0});  // behind
    // Ten metres ahead the view reaches less than 4 m to either side, so x = 60 is well outside
    // it.
    MakeBox({60, 0, 10}, Vector3(1), {1, 0, 0});  // far to the side
    Frame();
    EXPECT_EQ(renderer->stats().visibleRenderers, 1);
    // Both hidden boxes are counted as culled, not silently left out of the statistics.
    EXPECT_EQ(renderer->stats().culledRenderers, 2);
}

// ------------------------------------------------------------------ batching

// How the boxes get their meshes: one shared by all, one each built alike (equal data), or one
// each of its own size.
enum class BoxMeshes { Shared, OwnEqual, OwnDifferent };

struct BatchCase {
    const char* name;
    int materials;
    BoxMeshes meshes;
    // Draw calls for the boxes alone; the test adds one for the sky.
    int meshDraws;
};

class BatchTest : public RenderTest, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(BatchTest, DrawCallsFollowMaterialsAndMeshesNotObjects) {
    const BatchCase& c = GetParam();
    MakeCamera({0, 0, -30}, {0, 0, 0});
    std::vector<std::shared_ptr<Material>> materials;
    // The materials are alike in name and colour but are separate objects. The two-material cases
    // expect two draws, so batches split by material object, not by content.
    for (int i = 0; i < c.materials; ++i) materials.push_back(Material::Create("M", {1, 0.5f, 0}));
    auto mesh = std::make_shared<Mesh>(MeshBuilder::Box(Vector3(0.8f)));
    const int count = 48;
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("Box");
        // Lays the boxes out in 8 columns and 6 rows: i = 47 lands at x = 7 x 1.5 - 5 = 5.5 and y
        // = 5 x 1.5 - 4 = 3.5. The whole grid must stay in view, or the visible count would drop
        // below 48.
        go->transform()->SetPosition(
            {static_cast<float>(i % 8) * 1.5f - 5.0f, static_cast<float>(i / 8) * 1.5f - 4.0f, 0});
        auto* filter = go->AddComponent<MeshFilter>();
        // In the last branch the size shrinks by 0.01 per box, from 0.8 down to 0.33 for i = 47.
        // That keeps each size positive and different from the others, so no two meshes have equal
        // data.
        if (c.meshes == BoxMeshes::Shared)
            filter->SetSharedMesh(mesh);
        else if (c.meshes == BoxMeshes::OwnEqual)
            filter->SetMesh(MeshBuilder::Box(Vector3(0.8f)));
        else
            filter->SetMesh(MeshBuilder::Box(Vector3(0.8f - 0.01f * static_cast<float>(i))));
        // With two materials the boxes alternate between them in creation order. Drawing in that
        // order would switch material 48 times, so two draws require grouping first.
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(
            materials[static_cast<std::size_t>(i % c.materials)]);
    }
    Frame();
    const FrameStats& st = renderer->stats();
    EXPECT_EQ(st.visibleRenderers, count);
    EXPECT_EQ(st.drawCalls, c.meshDraws + 1);  // and the sky
    EXPECT_EQ(st.materialChanges, c.materials);
    // A box has 12 triangles, so the boxes give 48 x 12 = 576; the sky adds 1. The total does not
    // depend on how the boxes were batched.
    EXPECT_EQ(st.triangles, count * 12 + 1);
}

// Equal meshes built one by one batch like a shared one, while 48 different sizes cost 48 draws
// even with a single material.
INSTANTIATE_TEST_SUITE_P(Cases, BatchTest,
                         ::testing::Values(BatchCase{"OneMaterialOneMesh", 1, BoxMeshes::Shared, 1},
                                           BatchCase{"TwoMaterials", 2, BoxMeshes::Shared, 2},
                                           BatchCase{"OwnEqualMeshes", 1, BoxMeshes::OwnEqual, 1},
                                           BatchCase{"OwnEqualMeshesTwoMaterials", 2,
                                                     BoxMeshes::OwnEqual, 2},
                                           BatchCase{"OwnMeshes", 1, BoxMeshes::OwnDifferent, 48}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, InstancesKeepTheirOwnTransformAndTint) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto mesh = std::make_shared<Mesh>(MeshBuilder::Box(Vector3(1.5f)));
    auto material = Material::Create("White");
    material->lit = false;
    const Vector3 left{-2, 0, 0}, right{2, 0, 0};
    // Mesh and material are shared and only position and tint differ, so both boxes can go into
    // one draw.
    for (auto [p, tint] : {std::pair{left, Color{1, 0, 0}}, std::pair{right, Color{0, 1, 0}}}) {
        auto* go = GameObject::Create("Box");
        go->transform()->SetPosition(p);
        go->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(material);
        // The tint belongs to the renderer. Colouring the shared material instead would change
        // both boxes.
        r->SetColor(tint);
    }
    Image img = Frame();
    // One call is the sky and one is both boxes, so the two colours checked below must come from
    // per-instance data.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
    EXPECT_LE(ColorDistance(img.At(PixelOf(*cam, left).x, PixelOf(*cam, left).y), {255, 0, 0, 255}),
              4);
    EXPECT_LE(
        ColorDistance(img.At(PixelOf(*cam, right).x, PixelOf(*cam, right).y), {0, 255, 0, 255}), 4);
}

// Equal meshes are drawn from one GPU copy: it stays while any of them is left, and a mesh that
// changes gets a copy of its own while the others keep their look.
TEST_F(RenderTest, EqualMeshesShareOneGpuCopyUntilOneChangesOrGoes) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    const Vector3 left{-2, 0, 0}, middle{0, 0, 0}, right{2, 0, 0};
    auto material = Material::Create("Plain");
    material->lit = false;
    std::vector<GameObject*> boxes;
    std::vector<Mesh*> meshes;
    for (Vector3 p : {left, middle, right}) {
        auto* go = GameObject::Create("Box");
        go->transform()->SetPosition(p);
        // Built one by one: equal data, but a mesh each.
        go->AddComponent<MeshFilter>()->SetMesh(MeshBuilder::Box(Vector3(1.5f)));
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
        boxes.push_back(go);
        // The pointers are kept to recolour single meshes later; the filters hold the meshes, so
        // the first pointer must not be used once its box is destroyed.
        meshes.push_back(go->GetComponent<MeshFilter>()->mesh());
        // Each mesh is changed in the same way, so their data is equal again when the first frame
        // uploads them.
        meshes.back()->SetColor({1, 0, 0});
    }
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255};
    // One frame: its uploads and draw calls (the sky's included), and what shows where.
    auto expectFrame = [&](int uploads, int drawCalls,
                           std::initializer_list<std::pair<Vector3, Color32>> looks) {
        const Image img = Frame();
        EXPECT_EQ(renderer->stats().meshUploads, uploads);
        EXPECT_EQ(renderer->stats().drawCalls, drawCalls);
        for (const auto& [where, colour] : looks) {
            // The boxes are 1.5 deep, so moving 0.75 toward the camera samples the middle of the
            // front face.
            glm::ivec2 p = PixelOf(*cam, where + Vector3(0, 0, -0.75f));
            EXPECT_LE(ColorDistance(img.At(p.x, p.y), colour), 4) << where.x;
        }
    };
    // Three equal meshes need one upload and one draw, plus the sky.
    expectFrame(1, 2, {{left, red}, {middle, red}, {right, red}});

    meshes[2]->SetColor({0, 1, 0});
    // The green mesh no longer matches: one new upload, then a red batch, a green batch and the
    // sky make 3 draws.
    expectFrame(1, 3, {{left, red}, {middle, red}, {right, green}});

    // The first box and its mesh go; the one left still draws from the copy they shared.
    GameObject::Destroy(boxes[0]);
    Frame();
    // Dropping unused assets here must not free the red copy, which the middle box still needs.
    renderer->UnloadUnusedAssets();
    // No uploads shows that the red copy survived. The draws are still red, green and sky, as the
    // middle box alone keeps the red batch going.
    expectFrame(0, 3, {{middle, red}, {right, green}});
    // Turned red again, the last box finds the red copy still held for the middle one.
    meshes[2]->SetColor({1, 0, 0});
    // With equal data again, the two boxes return to a single batch without sending anything to
    // the GPU.
    expectFrame(0, 2, {{middle, red}, {right, red}});
}

// ------------------------------------------------------------------ conventions

TEST_F(RenderTest, PlusXShowsOnTheRightAndPlusYAtTheTop) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    MakeBox({3, 0, 10}, Vector3(1.5f), {1, 0, 0});
    MakeBox({-3, 0, 10}, Vector3(1.5f), {0, 1, 0});
    MakeBox({0, 4, 10}, Vector3(1.5f), {1, 1, 0});
    Image img = Frame();
    // Finds the average position of the pixels close to a colour. With no match it returns (-1,
    // -1) instead of dividing by zero, and the count check reports the failure.
    auto find = [&](Color32 c) {
        glm::vec2 sum(0);
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (ColorDistance(img.At(x, y), c) < 8) sum += glm::vec2(x, y), ++n;
        EXPECT_GT(n, 20);
        return n ? sum / static_cast<float>(n) : glm::vec2(-1);
    };
    glm::vec2 red = find({255, 0, 0, 255}), green = find({0, 255, 0, 255}),
              yellow = find({255, 255, 0, 255});
    // x = 3 at a depth of 10 projects about 62 columns right of the centre, near column 142, well
    // past the limit of 96. Green mirrors it on the left, and yellow must lie above row 96.
    EXPECT_GT(red.x, kWidth * 0.6f);
    EXPECT_LT(green.x, kWidth * 0.4f);
    EXPECT_LT(yellow.y, kHeight * 0.4f);
    // WorldToScreenPoint agrees with what is drawn.
    glm::ivec2 p = PixelOf(*cam, {3, 0, 10});
    // The average also takes in the visible inner side of the box, so it need not equal the
    // projected centre exactly; two pixels allow for that.
    EXPECT_NEAR(p.x, red.x, 2.0f);
    EXPECT_NEAR(p.y, red.y, 2.0f);
}

struct ShadingCase {
    const char* name;
    Shading shading;
};

class LightingTest : public RenderTest, public ::testing::WithParamInterface<ShadingCase> {};

TEST_P(LightingTest, FacesTowardTheSunAreBrighter) {
    // Sun straight down; the camera sees the box's top and its -z side.
    auto* sun = GameObject::Create("Sun");
    // A quarter turn about x points the light's forward axis straight down.
    sun->transform()->SetRotation(engine::Quat::Euler(90, 0, 0));
    sun->AddComponent<Light>()->SetIntensity(1.0f);
    // Sky and ground ambient are equal, so ambient light does not depend on which way a face
    // points.
    renderer->settings.ambientSky = renderer->settings.ambientGround = {0.3f, 0.3f, 0.3f};
    Camera* cam = MakeCamera({0, 5, -5}, {0, 0, 0});
    auto* box = GameObject::Create("Box");
    box->AddComponent<MeshFilter>()->SetMesh(
        MeshBuilder::Box(Vector3(2), {GetParam().shading, {1, 1, 1}}));
    auto material = Material::Create("Lit");
    // The shading is set on the mesh builder and on the material alike, so both agree on the mode
    // under test.
    material->shading = GetParam().shading;
    box->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    Image img = Frame();
    // The box reaches from -1 to 1, so the first point lies on its top face and the second on its
    // -z face, both away from the edges.
    glm::ivec2 top = PixelOf(*cam, {0, 1, 0.3f}), side = PixelOf(*cam, {0, -0.3f, -1});
    Color32 lit = img.At(top.x, top.y), shaded = img.At(side.x, side.y);
    // Top: ambient + full sun; side: ambient only.
    EXPECT_GE(lit.r, 245);
    // The sun's rays run parallel to this face and add nothing, leaving 0.3 x 255 = 76.5. On the
    // top, 0.3 + 1 exceeds full brightness and saturates, hence the bound near 255.
    EXPECT_NEAR(shaded.r, 0.3f * 255, 8);
}

INSTANTIATE_TEST_SUITE_P(Shadings, LightingTest,
                         ::testing::Values(ShadingCase{"Flat", Shading::Flat},
                                           ShadingCase{"Smooth", Shading::Smooth}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------------ materials

TEST_F(RenderTest, TexturesLoadFromAssetsAndShowUpright) {
    // A 2 x 2 picture: red, green on the top row; blue, white below.
    auto dir =
        std::filesystem::temp_directory_path() / ("fw_texture_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Image picture(2, 2);
    picture.Set(0, 0, {255, 0, 0, 255});
    picture.Set(1, 0, {0, 255, 0, 255});
    picture.Set(0, 1, {0, 0, 255, 255});
    picture.Set(1, 1, {255, 255, 255, 255});
    ASSERT_TRUE(picture.WritePng((dir / "checker.png").string()));
    // The roots are shared by the whole process, so they are saved here and put back right after
    // the load, before an assertion can leave the test early.
    auto roots = engine::Resources::roots();
    engine::Resources::SetRoots({dir});
    auto texture = Texture::Load("checker.png");
    engine::Resources::SetRoots(roots);
    ASSERT_NE(texture, nullptr);
    // Point sampling keeps the four texels as solid blocks; smoothing would blend them across this
    // strongly magnified picture.
    texture->SetFilter(FilterMode::Point);

    // A quad facing the camera with u along +x and v along +y.
    Mesh quad;
    quad.SetVertices({{-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0}});
    // v = 1 is at the top edge, so the picture's first row must appear there for the image to be
    // upright.
    quad.SetUv({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // Seen from the camera at -z, both triangles run clockwise: bottom left, top left, top right
    // for the first.
    quad.SetTriangles({0, 3, 2, 0, 2, 1});
    auto* go = GameObject::Create("Quad");
    go->AddComponent<MeshFilter>()->SetMesh(std::move(quad));
    auto material = Material::Create("Textured");
    material->texture = texture;
    material->lit = false;
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});

    Image img = Frame();
    // The lambda captures img by reference, so after the second Frame is assigned below the same
    // calls read the new image.
    auto at = [&](float x, float y) {
        glm::ivec2 p = PixelOf(*cam, {x, y, 0});
        return img.At(p.x, p.y);
    };
    // The quad is 4 m wide and each texel covers 2 m, so points at plus and minus 1 hit the texel
    // centres.
    EXPECT_LE(ColorDistance(at(-1, 1), {255, 0, 0, 255}), 4);
    EXPECT_LE(ColorDistance(at(1, 1), {0, 255, 0, 255}), 4);
    EXPECT_LE(ColorDistance(at(-1, -1), {0, 0, 255, 255}), 4);
    EXPECT_LE(ColorDistance(at(1, -1), {255, 255, 255, 255}), 4);

    // The same mesh drawn untextured as well, in front of the left half: each draw gets the
    // copy it needs and neither spoils the other.
    auto* twin = GameObject::Create("PlainTwin");
    // Shifted by 2, the twin spans x from -4 to 0 and stands 1 m nearer to the camera, so it
    // covers the left texels and leaves the right ones uncovered.
    twin->transform()->SetPosition({-2, 0, -1});
    // Shares the very mesh object of the textured quad, so one mesh is drawn with two kinds of
    // material in the same frame.
    twin->AddComponent<MeshFilter>()->SetSharedMesh(go->GetComponent<MeshFilter>()->sharedMesh());
    auto plain = Material::Create("Plain", {1, 1, 0});
    plain->lit = false;
    twin->AddComponent<MeshRenderer>()->SetSharedMaterial(plain);
    img = Frame();
    EXPECT_LE(ColorDistance(at(-1, 1), {255, 255, 0, 255}), 4);
    EXPECT_LE(ColorDistance(at(-1, -1), {255, 255, 0, 255}), 4);
    EXPECT_LE(ColorDistance(at(1, 1), {0, 255, 0, 255}), 4);
    EXPECT_LE(ColorDistance(at(1, -1), {255, 255, 255, 255}), 4);
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, TransparentMeshesBlendOverOpaqueOnesWhateverTheOrder) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto glass = Material::Create("Glass", {1, 1, 1, 0.5f});
    glass->lit = false;
    glass->blend = BlendMode::Transparent;
    // The transparent pane is made first and is nearer; it must still be drawn after the wall.
    auto* pane = GameObject::Create("Pane");
    pane->transform()->SetPosition({0, 0, -2});
    pane->AddComponent<MeshFilter>()->SetMesh(MeshBuilder::Box({3, 3, 0.1f}));
    pane->AddComponent<MeshRenderer>()->SetSharedMaterial(glass);
    MakeBox({0, 0, 2}, {8, 8, 0.1f}, {1, 0, 0});
    Image img = Frame();
    glm::ivec2 p = PixelOf(*cam, {0, 0, -2});
    // Half white over red gives (255, 127.5, 127.5), which rounds to 128. If the pane were drawn
    // first, the wall behind it could not show through in this way.
    EXPECT_LE(ColorDistance(img.At(p.x, p.y), {255, 128, 128, 255}), 6);
    // Beside the pane the wall shows as it is.
    glm::ivec2 q = PixelOf(*cam, {2.5f, 0, 2});
    // The ray to this wall point crosses the pane's depth at x = 2.5 x 8 / 12 = 1.67, just outside
    // the pane's half width of 1.5.
    EXPECT_LE(ColorDistance(img.At(q.x, q.y), {255, 0, 0, 255}), 4);
}

TEST_F(RenderTest, ChangedMeshesAreUploadedAgain) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto* box = MakeBox({0, 0, 0}, Vector3(3), {1, 1, 1});
    Mesh* mesh = box->GetComponent<MeshFilter>()->mesh();
    // Changed before the first frame, so building and recolouring the mesh cost a single upload
    // together.
    mesh->SetColor({1, 0, 0});
    Image first = Frame();
    EXPECT_EQ(renderer->stats().meshUploads, 1);
    glm::ivec2 p = PixelOf(*cam, {0, 0, -1.5f});
    EXPECT_LE(ColorDistance(first.At(p.x, p.y), {255, 0, 0, 255}), 4);
    Frame();
    // Statistics describe one frame, so an unchanged mesh brings the count back to 0.
    EXPECT_EQ(renderer->stats().meshUploads, 0);
    mesh->SetColor({0, 0, 0});
    Image second = Frame();
    // Changing the mesh through the pointer is enough; it does not have to be set on the filter
    // again.
    EXPECT_EQ(renderer->stats().meshUploads, 1);
    EXPECT_LE(ColorDistance(second.At(p.x, p.y), {0, 0, 0, 255}), 4);
}

// Once uploaded, a render-only mesh's vertices go and it is still drawn from its GPU copy: one
// marked before an object shows it goes up at once, one marked later with its first frame. A
// mesh that is not marked keeps its vertices for whoever reads them.
TEST_F(RenderTest, RenderOnlyMeshesAreDrawnFromTheGpuAfterTheirVerticesGo) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    auto* drawn = MakeBox({-2, 0, 0}, Vector3(2), {1, 0, 0});
    auto* read = MakeBox({2, 0, 0}, Vector3(2), {0, 0, 1});
    auto* early = MakeBox({0, 2.5f, 0}, Vector3(1), {0, 1, 0});
    auto earlyMesh = std::make_shared<Mesh>(MeshBuilder::Box(Vector3(1)));
    // Marked before the filter gets it, so handing it over is enough to upload it and release its
    // vertices; the check below runs before any frame.
    earlyMesh->MarkRenderOnly();
    early->GetComponent<MeshFilter>()->SetSharedMesh(earlyMesh);
    EXPECT_TRUE(earlyMesh->cpuDataReleased());
    Mesh* drawnMesh = drawn->GetComponent<MeshFilter>()->mesh();
    Mesh* readMesh = read->GetComponent<MeshFilter>()->mesh();
    drawnMesh->MarkRenderOnly();
    // This mesh was already on its object when it was marked, so it keeps its vertices until a
    // frame has uploaded them.
    ASSERT_FALSE(drawnMesh->cpuDataReleased());
    const Image first = Frame();
    // Copied out because the next frame replaces the statistics.
    const std::int64_t triangles = renderer->stats().triangles;
    EXPECT_TRUE(drawnMesh->cpuDataReleased());
    EXPECT_FALSE(readMesh->cpuDataReleased());
    EXPECT_FALSE(readMesh->Vertices().empty());
    const Image second = Frame();
    EXPECT_EQ(renderer->stats().meshUploads, 0);
    // The triangle count must still be known after the vertices are gone; otherwise the totals of
    // the two frames would differ.
    EXPECT_EQ(renderer->stats().triangles, triangles);
    // Nothing moves between the frames, so the images must match exactly, with no tolerance.
    EXPECT_EQ(second.Pixels(), first.Pixels());
    glm::ivec2 p = PixelOf(*cam, {-2, 0, -1});
    EXPECT_LE(ColorDistance(second.At(p.x, p.y), {255, 0, 0, 255}), 4);
    glm::ivec2 q = PixelOf(*cam, {0, 2.5f, -0.5f});
    EXPECT_LE(ColorDistance(second.At(q.x, q.y), {0, 255, 0, 255}), 4);
}

TEST_F(RenderTest, FarObjectsUseTheirCoarserLevelOfDetail) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 1});
    auto fine = std::make_shared<Mesh>(MeshBuilder::UvSphere(1.0f, 24, 12));
    auto coarse = std::make_shared<Mesh>(MeshBuilder::Box(Vector3(2)));
    auto* go = GameObject::Create("Ball");
    // Two meshes need one boundary: the fine sphere is used nearer than 50 and the box beyond it.
    // The distances 20 and 80 lie well to either side.
    go->AddComponent<MeshFilter>()->SetLods({fine, coarse}, {50.0f});
    go->AddComponent<MeshRenderer>();
    for (auto [distance, triangles] :
         {std::pair{20.0f, static_cast<std::int64_t>(fine->TriangleCount())},
          std::pair{80.0f, std::int64_t{12}}}) {
        go->transform()->SetPosition({0, 0, distance});
        Frame();
        // The extra triangle is the sky's. At 80 the box's 12 make a total of 13.
        EXPECT_EQ(renderer->stats().triangles, triangles + 1) << "at " << distance << " m";
    }
    (void)cam;
}

TEST_F(RenderTest, SpritesTurnToTheCameraFromEverySide) {
    auto* go = GameObject::Create("Marker");
    // A quarter turn would put a fixed quad edge-on to the first viewpoint, where it would be
    // practically invisible.
    go->transform()->SetRotation(engine::Quat::Euler(0, 90, 0));  // its own turn does not matter
    auto* sprite = go->AddComponent<SpriteBillboard>();
    sprite->color = {1, 0, 0, 1};
    sprite->size = {2, 2};
    Camera* cam = MakeCamera({0, 0, -8}, {0, 0, 0});
    for (Vector3 from : {Vector3{0, 0, -8}, Vector3{8, 0, 0}, Vector3{-5, 5, 5}}) {
        cam->transform()->SetPosition(from);
        cam->transform()->LookAt(Vector3(0));
        Image img = Frame();
        EXPECT_LE(ColorDistance(img.At(kWidth / 2, kHeight / 2), {255, 0, 0, 255}), 4)
            << "from " << from.x << "," << from.z;
        // A 2 m square 8 m away covers the same width whichever side it is seen from.
        glm::ivec2 edge = PixelOf(
            *cam, from + cam->transform()->forward() * 8.0f + cam->transform()->right() * 0.9f);
        // The third viewpoint is about 8.66 m away, so the half width of 1 looks like 0.92 m at a
        // depth of 8. The sample at 0.9 still falls inside the square and the one at 1.2 falls
        // outside, for all three viewpoints.
        EXPECT_LE(ColorDistance(img.At(edge.x, edge.y), {255, 0, 0, 255}), 4);
        glm::ivec2 outside = PixelOf(
            *cam, from + cam->transform()->forward() * 8.0f + cam->transform()->right() * 1.2f);
        EXPECT_GT(ColorDistance(img.At(outside.x, outside.y), {255, 0, 0, 255}), 100);
    }
    // A sprite is counted in the particle statistics, not as a mesh renderer.
    EXPECT_EQ(renderer->stats().particles, 1);
}

TEST_F(RenderTest, SolidColourCamerasClearToTheirBackground) {
    Camera* cam = MakeCamera({0, 0, -8}, {0, 0, 0});
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.2f, 0.8f, 0.4f, 1});
    Image img = Frame();
    // A pixel near the corner is enough, as the scene has no objects and the clear fills the whole
    // image.
    EXPECT_LE(ColorDistance(img.At(3, 3), ToColor32({0.2f, 0.8f, 0.4f})), 2);
    EXPECT_EQ(renderer->stats().drawCalls, 0);  // no sky
}

// ------------------------------------------------------------------ screenshots

TEST_F(RenderTest, ScreenshotWritesTheFrameAsPng) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    MakeBox({0, 0, 0}, Vector3(3), {1, 0.5f, 0});
    auto path =
        std::filesystem::temp_directory_path() / ("fw_shot_" + std::to_string(::getpid()) + ".png");
    // The target is two frames ahead, so the first Frame must not write the file yet and the
    // second one must.
    renderer->ScheduleScreenshot(path.string(), app->clock().frameCount + 2);
    Frame();
    EXPECT_FALSE(renderer->screenshotWritten());
    Image shown = Frame();
    ASSERT_TRUE(renderer->screenshotWritten());
    auto written = Image::Load(path.string());
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->Width(), kWidth);
    EXPECT_EQ(written->Height(), kHeight);
    // PNG is lossless, so the file must match the captured frame exactly.
    EXPECT_EQ(written->Pixels(), shown.Pixels());
    std::filesystem::remove(path);
}

TEST_F(RenderTest, ScreenshotToAnUnwritablePlaceFailsWithALogLine) {
    MakeCamera({0, 0, -10}, {0, 0, 0});
    // Capturing starts before the frame that fails, or the log line would be missed.
    fw::testing::LogCapture log;
    // On Linux, directories cannot be created under /proc, so the write fails whatever rights the
    // test runs with.
    renderer->ScheduleScreenshot("/proc/no/such/dir/shot.png", app->clock().frameCount + 1);
    Frame();
    EXPECT_FALSE(renderer->screenshotWritten());
    EXPECT_TRUE(log.Contains("could not write"));
}

TEST_F(RenderTest, NoCameraGivesABlackScreen) {
    MakeBox({0, 0, 0}, Vector3(3), {1, 0, 0});
    Image img = Frame();
    // Averaging the whole image would reveal even a blue sky, so without a camera neither the box
    // nor the background is drawn.
    EXPECT_LE(ColorDistance(ToColor32(img.MeanColor(0, 0, kWidth, kHeight)), {0, 0, 0, 255}), 1);
    EXPECT_EQ(renderer->stats().drawCalls, 0);
}

// ------------------------------------------------------------------ headless

class HeadlessRenderTest : public fw::testing::EngineTest {};

TEST_F(HeadlessRenderTest, DrawsNothingButKeepsComponentsWorking) {
    // This fixture has no GPU window, yet the renderer can still be fetched and asked for its
    // state.
    Renderer& r = Renderer::Get();
    EXPECT_FALSE(r.gpuAvailable());
    auto* cam = Make("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    auto* box = Make("Box");
    box->AddComponent<MeshFilter>()->SetMesh(MeshBuilder::Box(Vector3(1)));
    box->AddComponent<MeshRenderer>();
    Frames(2);
    EXPECT_EQ(r.stats().drawCalls, 0);
    EXPECT_TRUE(r.ReadPixels().Empty());
    // The main camera is looked up without any drawing; the tag set above marks this object as the
    // one to find.
    EXPECT_EQ(Camera::main(), cam->GetComponent<Camera>());
    // Mesh renderers register even when nothing can be drawn, so scene bookkeeping works headless.
    EXPECT_EQ(r.meshRenderers().size(), 1u);
    box->SetActive(false);
    // No frame runs in between: deactivating the object takes its renderer off the list at once.
    EXPECT_TRUE(r.meshRenderers().empty());
}

struct ProjectionCase {
    Vector3 point;
};

class CameraProjectionTest : public fw::testing::EngineTest,
                             public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjectionTest, ScreenPointsMapBackToTheWorld) {
    auto* go = Make("Camera");
    // An offset position and a turn about two axes let a mistake in either part of the view
    // transform show up.
    go->transform()->SetPosition({1, 2, -3});
    go->transform()->SetRotation(engine::Quat::Euler(10, 25, 0));
    auto* cam = go->AddComponent<Camera>();
    Vector3 world = GetParam().point;
    Vector3 screen = cam->WorldToScreenPoint(world);
    // The point is passed back with its z, which carries the depth; x and y alone would fix only a
    // ray.
    Vector3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_THAT(back, fw::testing::IsNear(world, 1e-2f));
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y});
    // Measured from the ray's own origin, so the check holds wherever along the line of sight the
    // ray starts.
    Vector3 toPoint = engine::Vec3::Normalized(world - ray.origin);
    // A cosine above 0.9999 allows less than one degree between the two directions.
    EXPECT_GT(glm::dot(toPoint, ray.direction), 0.9999f);
}

// The points lie ahead of the camera at z = -3, from 5 to 43 further along z, so the round trip is
// tried both near and far.
INSTANTIATE_TEST_SUITE_P(Points, CameraProjectionTest,
                         ::testing::Values(ProjectionCase{{1, 2, 10}}, ProjectionCase{{5, 0, 20}},
                                           ProjectionCase{{-4, 6, 40}}, ProjectionCase{{3, 3, 2}}));

}  // namespace
}  // namespace fw::render::testing
