// Pictures packed into shared pages: each comes back where its texture coordinates say, none
// overlaps another, a full page opens the next, and what cannot fit is refused.
#include "platform/ui/picture_atlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace fw::ui {
namespace {

// A w x h picture filled with one colour that names it.
render::Image Filled(int w, int h, std::uint8_t tag) {
    return render::Image(w, h, {tag, static_cast<std::uint8_t>(255 - tag), 7, 255});
}

// The page pixel under a texture coordinate (v = 0 at the bottom row).
render::Color32 Under(const AtlasPicture& p, float u, float v) {
    const render::Image& page = p.texture->GetImage();
    const int x = static_cast<int>(u * static_cast<float>(page.Width()));
    const int y = static_cast<int>((1.0f - v) * static_cast<float>(page.Height()));
    return page.At(x, y);
}

TEST(PictureAtlasTest, EveryPictureLiesWhereItsCoordinatesSayAndNoneOverlaps) {
    PictureAtlas atlas(128, 64);
    std::vector<AtlasPicture> placed;
    // Of mixed sizes, more than one page holds.
    const int sizes[][2] = {{40, 20}, {30, 12}, {50, 25}, {20, 20}, {60, 10}, {44, 30}, {70, 28}};
    for (std::uint8_t i = 0; i < 7; ++i) {
        const AtlasPicture p = atlas.Add(Filled(sizes[i][0], sizes[i][1], 10 + i * 20));
        ASSERT_NE(p.texture, nullptr) << int(i);
        EXPECT_EQ(p.width, sizes[i][0]);
        EXPECT_EQ(p.height, sizes[i][1]);
        placed.push_back(p);
    }
    EXPECT_GT(atlas.PageCount(), 1);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const AtlasPicture& p = placed[i];
        const auto tag = static_cast<std::uint8_t>(10 + i * 20);
        // Inside, near every corner and in the middle: the picture's own colour, so no later
        // picture was written over it.
        for (float fu : {0.05f, 0.5f, 0.95f})
            for (float fv : {0.05f, 0.5f, 0.95f}) {
                const render::Color32 c =
                    Under(p, p.uvRect.x + fu * p.uvRect.width, p.uvRect.y + fv * p.uvRect.height);
                EXPECT_EQ(c.r, tag) << i << " at " << fu << ", " << fv;
            }
        // Just outside its left edge lies the gutter: empty.
        const float pixel = 1.0f / static_cast<float>(p.texture->Width());
        EXPECT_EQ(Under(p, p.uvRect.x - pixel, p.uvRect.y + 0.5f * p.uvRect.height).a, 0) << i;
    }
}

TEST(PictureAtlasTest, RefusesEmptyAndOversizedPictures) {
    PictureAtlas atlas(64, 32);
    EXPECT_EQ(atlas.Add(render::Image()).texture, nullptr);
    EXPECT_EQ(atlas.Add(Filled(64, 10, 1)).texture, nullptr);  // no room for the gutter
    EXPECT_EQ(atlas.Add(Filled(10, 40, 1)).texture, nullptr);
    EXPECT_EQ(atlas.PageCount(), 0);
    EXPECT_NE(atlas.Add(Filled(60, 28, 1)).texture, nullptr);  // exactly a page
}

}  // namespace
}  // namespace fw::ui
