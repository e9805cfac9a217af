#pragma once
// Text drawn once into a picture, for text shown in the 3D world (the names over the riders):
// shaped with the interface's fonts and fallback chain, so Cyrillic, CJK, Thai and right-to-left
// Arabic read as they do on the screens, and a sprite of an atlas cut out as a picture of its
// own. The pictures become textures of camera-facing sprites.
#include "platform/render/image.h"
#include "platform/render/texture.h"
#include "platform/ui/picture_atlas.h"
#include "platform/ui/text_shaper.h"

#include <memory>
#include <string_view>

namespace fw::ui {

class GlyphAtlas;
class SpriteAtlas;

struct TextPictureStyle {
    TextStyle text;  // pixelSize is the text's size in pixels
    render::Color32 color{255, 255, 255, 255};
    // Drawn under the text, offset by this many pixels, for text legible on any background;
    // fully transparent for none.
    render::Color32 shadow{0, 0, 0, 160};
    int shadowOffset = 2;  // pixels
    int padding = 4;       // pixels of empty border round the text
};

class TextPicture {
public:
    // The text as white-on-transparent coverage tinted by the style's colour; an empty picture
    // for empty text.
    static render::Image Render(TextShaper& shaper, GlyphAtlas& glyphs, std::string_view text,
                                const TextPictureStyle& style);
    // The same with the running UI module's fonts, as a linearly filtered texture; null without
    // a UI module or for empty text.
    static std::shared_ptr<render::Texture> Texture(std::string_view text,
                                                    const TextPictureStyle& style = {});
    // One sprite of an atlas as a texture of its own; null, logged, when the atlas has no such
    // sprite.
    static std::shared_ptr<render::Texture> SpriteTexture(const SpriteAtlas& atlas,
                                                          std::string_view spriteName);

    // The same two, packed into the pictures shared by every text and sprite in the world
    // (SharedAtlas), so that they draw together; empty where the others give null.
    static AtlasPicture Packed(std::string_view text, const TextPictureStyle& style = {});
    static AtlasPicture PackedSprite(const SpriteAtlas& atlas, std::string_view spriteName);
    static PictureAtlas& SharedAtlas();
};

}  // namespace fw::ui
