/*
 * Draws laid-out text into a small RGBA picture on the CPU, and wraps pictures as textures or
 * packs them into one shared atlas. Render gets positioned glyphs from the shaper, sizes the
 * picture from the layout, then blends glyph coverage through DrawLayout and Over. Texture and
 * Packed feed it the running UI module's shaper and glyphs; SpriteTexture copies a rectangle out
 * of a sprite atlas, and PackedSprite builds on that.
 */
#include "platform/ui/text_picture.h"

#include "platform/log.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_module.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fw::ui {

namespace {

// Puts colour c with coverage a (0..1) over the pixel, straight alpha.
void Over(render::Image& image, int x, int y, render::Color32 c, float a) {
    // Glyph parts that fall outside the picture are clipped here; DrawLayout doesn't check.
    if (a <= 0.0f || x < 0 || y < 0 || x >= image.Width() || y >= image.Height()) return;
    const render::Color32 d = image.At(x, y);
    const float da = d.a / 255.0f;
    // Straight alpha needs the division by outA below. White at a = 0.5 over opaque black gives
    // outA 1 and 127.5, rounded to 128. Over a clear pixel the source colour comes through
    // unchanged, so soft edges don't darken.
    const float outA = a + da * (1.0f - a);
    if (outA <= 0.0f) return;
    auto mix = [&](std::uint8_t src, std::uint8_t dst) {
        const float v = (src * a + dst * da * (1.0f - a)) / outA;
        return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    image.Set(x, y,
              {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b),
               static_cast<std::uint8_t>(std::clamp(std::lround(outA * 255.0f), 0L, 255L))});
}

void DrawLayout(render::Image& image, GlyphAtlas& glyphs, const TextLayout& layout, int pixelSize,
                float originX, float originY, render::Color32 color) {
    const float alpha = color.a / 255.0f;
    for (const TextLine& line : layout.lines) {
        for (const ShapedGlyph& g : line.glyphs) {
            const AtlasGlyph& ag = glyphs.Glyph(g.font, g.glyph, pixelSize);
            // A negative page can't index the atlas, so the glyph draws nothing.
            if (ag.page < 0) continue;
            const AtlasPage& page = glyphs.Page(static_cast<std::size_t>(ag.page));
            // Layout has already added line.x and the baseline to the glyph, so just the origin is
            // missing. bearingY counts upward while y runs down, hence the minus: originY 4, g.y
            // 20.4 and bearingY 15 give top 9.
            const int left = static_cast<int>(std::lround(originX + g.x)) + ag.bearingX;
            const int top = static_cast<int>(std::lround(originY + g.y)) - ag.bearingY;
            for (int row = 0; row < ag.height; ++row)
                for (int col = 0; col < ag.width; ++col) {
                    const std::uint8_t coverage =
                        page.pixels[static_cast<std::size_t>(ag.y + row) * page.width +
                                    static_cast<std::size_t>(ag.x + col)];
                    Over(image, left + col, top + row, color, alpha * coverage / 255.0f);
                }
        }
    }
}

}  // namespace

render::Image TextPicture::Render(TextShaper& shaper, GlyphAtlas& glyphs, std::string_view text,
                                  const TextPictureStyle& style) {
    if (text.empty()) return {};
    const TextLayout layout = shaper.Layout(text, style.text);
    if (layout.lines.empty()) return {};
    // A clear shadow or a negative offset adds no size and skips the shadow pass. Room is added
    // once, for the right and bottom, where the shadow falls: a layout 50.2 wide with padding 4
    // and offset 2 needs 51 + 8 + 2 = 61 pixels.
    const int shadow = style.shadow.a > 0 ? std::max(0, style.shadowOffset) : 0;
    const int width = static_cast<int>(std::ceil(layout.width)) + 2 * style.padding + shadow;
    const int height = static_cast<int>(std::ceil(layout.height)) + 2 * style.padding + shadow;
    render::Image image(std::max(1, width), std::max(1, height), {0, 0, 0, 0});
    const float x = static_cast<float>(style.padding);
    const float y = static_cast<float>(style.padding);
    // The shadow goes first, so that the text is blended over it.
    if (shadow > 0)
        DrawLayout(image, glyphs, layout, style.text.pixelSize, x + shadow, y + shadow,
                   style.shadow);
    DrawLayout(image, glyphs, layout, style.text.pixelSize, x, y, style.color);
    return image;
}

std::shared_ptr<render::Texture> TextPicture::Texture(std::string_view text,
                                                      const TextPictureStyle& style) {
    UIModule* ui = UIModule::TryGet();
    if (!ui || text.empty()) return nullptr;
    render::Image image = Render(ui->Shaper(), ui->Glyphs(), text, style);
    if (image.Empty()) return nullptr;
    auto texture = std::make_shared<render::Texture>(std::move(image));
    texture->SetName("text:" + std::string(text));
    texture->SetFilter(render::FilterMode::Bilinear);
    texture->SetWrap(render::WrapMode::Clamp);
    return texture;
}

std::shared_ptr<render::Texture> TextPicture::SpriteTexture(const SpriteAtlas& atlas,
                                                            std::string_view spriteName) {
    const SpriteData* sprite = atlas.GetSprite(spriteName);
    // AddSprite checks no sizes, so a sprite without area is treated as missing here.
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) {
        engine::Log::Warning("[TextPicture] atlas '{}' has no sprite '{}'", atlas.Name(),
                             spriteName);
        return nullptr;
    }
    // May run the atlas's painter, if nothing has asked for its pixels yet.
    const render::Image& source = atlas.GetImage();
    render::Image image(sprite->width, sprite->height, {0, 0, 0, 0});
    // An atlas without pixels (a run that draws nothing) gives a clear picture of the size.
    for (int y = 0; y < sprite->height && !source.Empty(); ++y)
        for (int x = 0; x < sprite->width; ++x)
            image.Set(x, y, source.At(sprite->x + x, sprite->y + y));
    auto texture = std::make_shared<render::Texture>(std::move(image));
    texture->SetName(atlas.Name() + ":" + std::string(spriteName));
    texture->SetFilter(render::FilterMode::Bilinear);
    texture->SetWrap(render::WrapMode::Clamp);
    return texture;
}

PictureAtlas& TextPicture::SharedAtlas() {
    // Made on the first call and kept to the end of the program.
    static PictureAtlas atlas;
    return atlas;
}

AtlasPicture TextPicture::Packed(std::string_view text, const TextPictureStyle& style) {
    UIModule* ui = UIModule::TryGet();
    if (!ui || text.empty()) return {};
    return SharedAtlas().Add(Render(ui->Shaper(), ui->Glyphs(), text, style));
}

AtlasPicture TextPicture::PackedSprite(const SpriteAtlas& atlas, std::string_view spriteName) {
    auto texture = SpriteTexture(atlas, spriteName);
    // The texture is a throwaway here: its image is what gets packed.
    return texture ? SharedAtlas().Add(texture->GetImage()) : AtlasPicture{};
}

}  // namespace fw::ui
