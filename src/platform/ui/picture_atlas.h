#pragma once
// Small pictures packed side by side into a few shared textures: the names and flags over the
// riders. A field of rivals carries a hundred name tags; as pictures of their own every tag would
// be two draw calls, packed into one texture the whole field far to near is one. Pictures go on
// shelves of pages of a fixed size, with an empty gutter round each so that filtering never
// reads a neighbour; a page that is full makes room for the next one.
#include "platform/mathf.h"
#include "platform/render/image.h"
#include "platform/render/texture.h"

#include <memory>
#include <vector>

namespace fw::ui {

// Where a packed picture lies: its page and the part of it that is the picture, in texture
// coordinates (v = 0 at the bottom, as the sprites read them).
struct AtlasPicture {
    std::shared_ptr<render::Texture> texture;
    engine::Rect uvRect{0, 0, 1, 1};
    int width = 0;  // pixels of the picture
    int height = 0;
};

class PictureAtlas {
public:
    // Page width and height in pixels.
    explicit PictureAtlas(int pageWidth = 1024, int pageHeight = 512)
        : pageWidth_(pageWidth), pageHeight_(pageHeight) {}

    // Packs a copy of the picture; an empty result for an empty picture or one larger than a
    // page.
    AtlasPicture Add(const render::Image& picture);

    int PageCount() const { return static_cast<int>(pages_.size()); }

    static constexpr int kGutter = 2;  // pixels of empty border round each picture

private:
    struct Page {
        std::shared_ptr<render::Texture> texture;
        render::Image image;
        int shelfY = 0, shelfHeight = 0, x = 0;  // the shelf being filled
    };
    // A place for a w x h block (gutter included) on the last page, or on a new one.
    Page& PlaceFor(int w, int h, int& x, int& y);

    int pageWidth_, pageHeight_;
    std::vector<Page> pages_;
};

}  // namespace fw::ui
