/*
 * Packs pictures from left to right on shelves, and shelves one after another down a page. Add
 * checks the size, has PlaceFor reserve a block including the gutter, copies the pixels and
 * returns the texture with its coordinates. Only the last page is ever filled, so space left on
 * earlier pages is not used again.
 */
#include "platform/ui/picture_atlas.h"

#include "platform/application.h"

#include <algorithm>
#include <string>

namespace fw::ui {

// The returned reference points into pages_ and lasts only until another page is added. The block
// must fit an empty page, which Add checks beforehand.
PictureAtlas::Page& PictureAtlas::PlaceFor(int w, int h, int& x, int& y) {
    auto fits = [&](const Page& p) {
        if (p.x + w <= pageWidth_ && p.shelfY + std::max(p.shelfHeight, h) <= pageHeight_)
            return true;
        return p.shelfY + p.shelfHeight + h <= pageHeight_;  // on a new shelf
    };
    if (pages_.empty() || !fits(pages_.back())) {
        Page page;
        page.texture = std::make_shared<render::Texture>();
        page.texture->SetName("picture atlas " + std::to_string(pages_.size()));
        page.texture->SetFilter(render::FilterMode::Bilinear);
        page.texture->SetWrap(render::WrapMode::Clamp);
        pages_.push_back(std::move(page));
    }
    Page& p = pages_.back();
    // The next shelf starts below the tallest block of this one. On a 1024-pixel page, nine blocks
    // 104 wide take 936 pixels, and the tenth opens a new shelf.
    if (p.x + w > pageWidth_ || p.shelfY + std::max(p.shelfHeight, h) > pageHeight_) {
        p.shelfY += p.shelfHeight;
        p.shelfHeight = 0;
        p.x = 0;
    }
    x = p.x;
    y = p.shelfY;
    p.x += w;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return p;
}

AtlasPicture PictureAtlas::Add(const render::Image& picture) {
    const int w = picture.Width(), h = picture.Height();
    // The gutter counts on both sides, so a 1024 x 512 page takes pictures up to 1020 x 508.
    if (picture.Empty() || w + 2 * kGutter > pageWidth_ || h + 2 * kGutter > pageHeight_) return {};
    int x = 0, y = 0;
    Page& page = PlaceFor(w + 2 * kGutter, h + 2 * kGutter, x, y);
    x += kGutter;
    y += kGutter;
    // A run that draws nothing only needs to know where each picture lies.
    const engine::Application* app = engine::Application::TryCurrent();
    if (!app || app->keepsPresentationData()) {
        // Allocated with the first picture and fully transparent, which leaves the gutters empty.
        if (page.image.Empty()) page.image = render::Image(pageWidth_, pageHeight_, {0, 0, 0, 0});
        for (int row = 0; row < h; ++row)
            for (int column = 0; column < w; ++column)
                page.image.Set(x + column, y + row, picture.At(column, row));
        // The texture takes the page anew: its version changes and the GPU copy follows.
        page.texture->SetImage(page.image);
    }
    const float pw = static_cast<float>(pageWidth_), ph = static_cast<float>(pageHeight_);
    AtlasPicture out;
    out.texture = page.texture;
    // Image rows count from the top but v from the bottom: a 20-pixel picture at y = 2 on a
    // 512-pixel page starts at v = 1 - 22/512, about 0.957.
    out.uvRect = {static_cast<float>(x) / pw, 1.0f - static_cast<float>(y + h) / ph,
                  static_cast<float>(w) / pw, static_cast<float>(h) / ph};
    out.width = w;
    out.height = h;
    return out;
}

}  // namespace fw::ui
