// Sprite atlases: the one the build packs from the SVG sprites and the rendered bicycle icons
// (every sprite, its rectangle and its slice borders), and the errors of a bad or missing atlas.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <vector>

#include "platform/ui/sprite_atlas.h"
#include "testkit/engine_fixture.h"

namespace fw::ui {
namespace {

TEST(SpriteAtlas, TheBuiltAtlasHoldsEverySvgSpriteWithItsBorders) {
    auto atlas = SpriteAtlas::Load("ui/atlas_main");
    ASSERT_NE(atlas, nullptr) << "the build packs it: target fw_ui_atlas";
    const auto ui = std::filesystem::path(FW_SOURCE_DIR) / "assets/ui";
    int svgs = 0, icons = 0;
    std::vector<std::filesystem::path> sprites;
    for (const auto& e : std::filesystem::directory_iterator(ui / "sprites"))
        if (e.path().extension() == ".svg") {
            ++svgs;
            sprites.push_back(e.path());
        }
    for (const auto& e : std::filesystem::directory_iterator(ui / "bicycles"))
        if (e.path().extension() == ".png") {
            ++icons;
            sprites.push_back(e.path());
        }
    for (const auto& path : sprites) {
        const SpriteData* s = atlas->GetSprite(path.stem().string());
        ASSERT_NE(s, nullptr) << path.stem();
        // Not blank: some texel of the sprite is drawn.
        int drawn = 0;
        for (int y = s->y; y < s->y + s->height; ++y)
            for (int x = s->x; x < s->x + s->width; ++x) drawn += atlas->GetImage().At(x, y).a > 0;
        EXPECT_GT(drawn, 0) << s->name;
    }
    EXPECT_GE(svgs, 40);
    EXPECT_EQ(icons, 35) << "one icon a bicycle";
    EXPECT_EQ(atlas->SpriteCount(), static_cast<std::size_t>(svgs + icons) + 1);  // and "white"

    const SpriteData* button = atlas->GetSprite("button_green");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width, 96);
    EXPECT_EQ(button->height, 96);
    EXPECT_EQ(button->borderLeft, 34);
    EXPECT_EQ(button->borderBottom, 36);
    EXPECT_TRUE(atlas->GetSprite("panel")->HasBorder());
    EXPECT_FALSE(atlas->GetSprite("coin")->HasBorder());
    const SpriteData* white = atlas->GetSprite("white");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(atlas->GetImage().At(white->x + 1, white->y + 1),
              (render::Color32{255, 255, 255, 255}));
    // Sprites are padded with copies of their edge texels, so sampling just outside one
    // never picks up another.
    EXPECT_EQ(atlas->GetImage().At(white->x - 1, white->y), (render::Color32{255, 255, 255, 255}));
}

TEST(SpriteAtlas, BadEntriesAndMissingAtlasesAreReported) {
    testing::LogCapture log;
    EXPECT_EQ(SpriteAtlas::Load("ui/atlas_nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("no atlas 'ui/atlas_nowhere'"));

    auto doc = nlohmann::json::parse(R"({"sprites": [
        {"name": "ok", "x": 0, "y": 0, "w": 4, "h": 4, "border": [1, 1, 1, 1]},
        {"name": "outside", "x": 6, "y": 0, "w": 4, "h": 4},
        {"name": "broken", "x": "left"}]})");
    auto atlas = SpriteAtlas::FromJson("test", doc, render::Image(8, 8));
    EXPECT_NE(atlas->GetSprite("ok"), nullptr);
    EXPECT_EQ(atlas->GetSprite("outside"), nullptr);
    EXPECT_EQ(atlas->GetSprite("broken"), nullptr);
    EXPECT_TRUE(log.Contains("sprite 'outside' lies outside the 8 x 8 texture"));
    EXPECT_TRUE(log.Contains("bad sprite entry"));
}

TEST(SpriteAtlas, APaintedAtlasIsPaintedOnceWhenItsPixelsAreFirstWanted) {
    int painted = 0;
    auto painter = [&painted] {
        ++painted;
        return render::Image(16, 8, {10, 20, 30, 255});
    };
    SpriteAtlas atlas("painted", 16, 8, painter);
    atlas.AddSprite({"all", 0, 0, 16, 8});
    // Its size and sprites are known without the picture.
    EXPECT_EQ(atlas.Width(), 16);
    EXPECT_EQ(atlas.Height(), 8);
    ASSERT_NE(atlas.GetSprite("all"), nullptr);
    EXPECT_EQ(painted, 0);

    const UITexture texture = atlas.Texture();
    EXPECT_EQ(painted, 1);
    ASSERT_NE(texture.pixels, nullptr);
    EXPECT_EQ(atlas.GetImage().At(3, 5), (render::Color32{10, 20, 30, 255}));
    atlas.Texture();
    EXPECT_EQ(painted, 1);

    // Dropped before anyone wanted it, it is never painted.
    SpriteAtlas dropped("dropped", 16, 8, painter);
    dropped.DropPixels();
    EXPECT_EQ(dropped.Texture().pixels, nullptr);
    EXPECT_TRUE(dropped.GetImage().Empty());
    EXPECT_EQ(dropped.Width(), 16);
    EXPECT_EQ(painted, 1);
}

}  // namespace
}  // namespace fw::ui
