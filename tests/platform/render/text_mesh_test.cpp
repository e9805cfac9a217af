// 3D text: layout of the built-in pixel font, and what a sign shows.
#include "platform/render/text_mesh.h"

#include "render_fixture.h"
#include "testkit/engine_fixture.h"

namespace fw::render {
namespace {

// Builds text with the built-in pixel font and compares bounds, normals and pixels with numbers
// worked out by hand. A capital is 5 pixels wide and 7 high and size is its height in world units,
// so at size 1 a font pixel is 1/7 of a unit. The layout tests call TextMesh::Build through this
// helper, with no scene. The later ones put a TextMesh on a game object, check the mesh it hands
// to the filter, and finally read the rendered image.
Mesh Text(const std::string& s, TextAnchor anchor = TextAnchor::MiddleCenter, float size = 1.0f,
          float depth = 0.0f, TextAlignment alignment = TextAlignment::Center) {
    return TextMesh::Build(s, *BuiltinGlyphSource::Shared(), size, {1, 1, 1, 1}, anchor, alignment,
                           1.0f, depth);
}

struct AnchorCase {
    const char* name;
    TextAnchor anchor;
    glm::vec2 expectedMin;  // in text widths (x) and heights (y)
};

class TextAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(TextAnchorTest, TheAnchorIsWhereTheObjectIs) {
    // "HE": two glyphs of 5 pixels with one pixel between; capital height 1 world unit.
    Mesh m = Text("HE", GetParam().anchor);
    // Two glyphs and the gap make 5 + 1 + 5 = 11 pixels of 1/7 unit each.
    const float width = 11.0f / 7.0f, height = 1.0f;
    EXPECT_NEAR(m.Bounds().Size().x, width, 1e-4f);
    EXPECT_NEAR(m.Bounds().Size().y, height, 1e-4f);
    // The anchor sits at the origin, so the lower left corner shows the offset. MiddleCenter
    // starts half a width to the left, at -11/14, while UpperLeft starts at 0 and hangs down to
    // -1.
    EXPECT_NEAR(m.Bounds().min.x, GetParam().expectedMin.x * width, 1e-4f);
    EXPECT_NEAR(m.Bounds().min.y, GetParam().expectedMin.y * height, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextAnchorTest,
    ::testing::Values(AnchorCase{"UpperLeft", TextAnchor::UpperLeft, {0, -1}},
                      AnchorCase{"MiddleCenter", TextAnchor::MiddleCenter, {-0.5f, -0.5f}},
                      AnchorCase{"LowerRight", TextAnchor::LowerRight, {-1, 0}},
                      AnchorCase{"MiddleLeft", TextAnchor::MiddleLeft, {0, -0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMeshLayout, SizeLinesAndAlignment) {
    EXPECT_NEAR(Text("H", TextAnchor::MiddleCenter, 2.5f).Bounds().Size().y, 2.5f, 1e-4f);
    // Two lines: one capital height plus one line step (9 pixels of 7).
    Mesh two = Text("H\nH", TextAnchor::UpperLeft);
    EXPECT_NEAR(two.Bounds().Size().y, 1.0f + 9.0f / 7.0f, 1e-4f);
    // A short line centred under a long one.
    Mesh centred = Text("HHH\nH", TextAnchor::UpperLeft, 1.0f, 0.0f, TextAlignment::Center);
    Mesh left = Text("HHH\nH", TextAnchor::UpperLeft, 1.0f, 0.0f, TextAlignment::Left);
    // With the upper left anchor the first line covers y from 0 to -1 and the second from -9/7 to
    // -16/7, so vertices below -1.5 belong to the second line alone. If none were found, the huge
    // start value would fail the checks.
    float lowest = 1e9f, lowestLeft = 1e9f;
    for (auto& v : centred.Vertices())
        if (v.y < -1.5f) lowest = std::min(lowest, v.x);
    for (auto& v : left.Vertices())
        if (v.y < -1.5f) lowestLeft = std::min(lowestLeft, v.x);
    // HHH is 3 * 5 + 2 = 17 pixels wide and H is 5. Left alignment leaves the spare 12 on the
    // right, centring puts 6 on each side.
    EXPECT_NEAR(lowestLeft, 0.0f, 1e-4f);
    EXPECT_NEAR(lowest, 6.0f / 7.0f, 1e-4f);  // (17 - 5) / 2 pixels in
    EXPECT_TRUE(Text("").Empty());
    // A blank has no pixels to draw, so it gives no geometry either.
    EXPECT_TRUE(Text(" ").Empty());
}

TEST(TextMeshLayout, FlatLettersFaceMinusZAndThickOnesReachBack) {
    Mesh flat = Text("A");
    for (auto& n : flat.Normals()) EXPECT_EQ(n, glm::vec3(0, 0, -1));
    for (std::size_t t = 0; t < flat.TriangleCount(); ++t) {
        auto& v = flat.Vertices();
        auto& i = flat.Triangles();
        // The cross product of two edges gives the side the corner order faces. It has to agree
        // with the stored normals, or culling would hide the front of the letters.
        glm::vec3 c = glm::cross(v[i[3 * t + 1]] - v[i[3 * t]], v[i[3 * t + 2]] - v[i[3 * t]]);
        EXPECT_LT(c.z, 0.0f);
    }
    Mesh thick = Text("A", TextAnchor::MiddleCenter, 1.0f, 0.3f);
    // The front stays at z = 0 and the depth grows towards +z, away from the reader.
    EXPECT_NEAR(thick.Bounds().min.z, 0.0f, 1e-5f);
    EXPECT_NEAR(thick.Bounds().max.z, 0.3f, 1e-5f);
}

TEST(TextMeshLayout, UnknownCharactersShowAsABoxAndBadUtf8IsSurvived) {
    Mesh missing = Text("\xe2\x98\x83");  // a snowman the pixel font lacks
    EXPECT_FALSE(missing.Empty());
    EXPECT_NEAR(missing.Bounds().Size().x, 5.0f / 7.0f, 1e-4f);
    // Neither byte can occur in UTF-8, and each becomes a box of its own: three glyphs and two
    // gaps make 17 pixels.
    Mesh broken = Text("A\xff\xfe");
    EXPECT_NEAR(broken.Bounds().Size().x, 17.0f / 7.0f, 1e-4f);  // A and two boxes
}

class TextMeshComponentTest : public fw::testing::EngineTest {};

TEST_F(TextMeshComponentTest, BuildsTheObjectsMeshAndRebuildsOnChange) {
    auto* go = Make("Sign");
    // Only the TextMesh is added by hand; the filter and renderer checked below must come with it.
    auto* text = go->AddComponent<TextMesh>();
    text->SetText("GO");
    auto* filter = go->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(go->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(filter->sharedMesh(), text->mesh());
    std::uint64_t version = text->mesh()->Version();
    float width = text->size().x;
    text->SetText("GOGO");
    EXPECT_NE(text->mesh()->Version(), version);
    // GO is 11 pixels wide and GOGO 23, about 2.1 times as much, so 1.5 leaves a wide margin.
    EXPECT_GT(text->size().x, width * 1.5f);
    EXPECT_FALSE(go->GetComponent<MeshRenderer>()->sharedMaterial()->lit);
}

class TextRenderTest : public testing::RenderTest {};

TEST_F(TextRenderTest, ASignReadsFromTheFront) {
    // With a black sky a bright pixel can only come from the sign.
    renderer->settings.skyTop = renderer->settings.skyHorizon =
        renderer->settings.skyBottom = {0, 0, 0};
    auto* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
    auto* go = engine::GameObject::Create("Sign");
    auto* text = go->AddComponent<TextMesh>();
    text->SetCharacterSize(1.0f);
    text->SetText("I");
    Image img = Frame();
    // The "I" is a bar down the middle with serifs; its middle column is lit, beside it dark.
    glm::ivec2 middle = PixelOf(*cam, {0, 0, 0}), beside = PixelOf(*cam, {0.35f, 0, 0});
    // The point at 0.35 is still inside the letter, whose half width is 2.5/7 or about 0.357, so
    // the dark pixel is the gap between the serifs.
    EXPECT_GE(img.At(middle.x, middle.y).r, 250);
    EXPECT_LE(img.At(beside.x, beside.y).r, 5);
    // From behind there is nothing to see.
    cam->transform()->SetPosition({0, 0, 6});
    // Moving the camera does not turn it. Without this it would look away from the sign and the
    // dark pixel would prove nothing.
    cam->transform()->LookAt(engine::Vector3(0));
    Image back = Frame();
    EXPECT_LE(back.At(middle.x, middle.y).r, 5);
}

}  // namespace
}  // namespace fw::render
