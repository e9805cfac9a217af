/*
 * Turns a UTF-8 string into a mesh and keeps an object's mesh in step with its text settings.
 * Building decodes the string, splits it into lines and measures them in glyph pixels, then walks
 * each glyph bitmap row by row and emits a quad or box for each run of covered pixels, scaled to
 * world units. The setters store one value and rebuild the whole mesh from the stored fields. The
 * rebuild writes into one shared mesh and attaches it to the object's filter and renderer.
 */
#include "platform/render/text_mesh.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace fw::render {

namespace {

// Decodes UTF-8; malformed bytes become U+FFFD so bad input still shows something.
std::vector<char32_t> DecodeUtf8(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the number of continuation bytes, or -1 for a byte that
        // cannot start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the string is caught here, before the loop below could
        // read past it.
        if (extra < 0 || i + extra >= s.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1f, 0x0f or 0x07 for one, two or three
        // extra bytes. For C3 A9 that leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        char32_t cp = extra == 0 ? c : (c & (0x3f >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        out.push_back(ok ? cp : 0xfffd);
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::shared_ptr<Material> TextMaterial() {
    // Made on first use and then shared by every renderer that Rebuild adds, so a change to it
    // shows on all of them.
    static std::shared_ptr<Material> m = [] {
        auto mat = Material::Create("Text");
        mat->lit = false;
        return mat;
    }();
    return m;
}

}  // namespace

Mesh TextMesh::Build(const std::string& utf8, const IGlyphSource& glyphs, float characterSize,
                     Color color, TextAnchor anchor, TextAlignment alignment, float lineSpacing,
                     float depth, engine::Vector2* sizeOut) {
    struct Line {
        std::vector<char32_t> chars;
        float width = 0.0f;
    };
    // Starts with one line, so empty text still has a line and lines.size() - 1 below cannot wrap
    // around.
    std::vector<Line> lines(1);
    for (char32_t cp : DecodeUtf8(utf8)) {
        if (cp == U'\n')
            lines.emplace_back();
        else if (cp != U'\r')
            lines.back().chars.push_back(cp);
    }
    // The floor of 1 keeps the division below from meeting zero. With a cap height of 8 and a
    // character size of 2, a glyph pixel is 0.25 units.
    const float cap = std::max(1.0f, glyphs.CapHeight());
    const float scale = characterSize / cap;  // world units per glyph pixel
    const float lineStep = glyphs.LineHeight() * lineSpacing;

    std::vector<std::vector<GlyphBitmap>> bitmaps(lines.size());
    float blockWidth = 0.0f;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (char32_t cp : lines[i].chars) {
            GlyphBitmap g;
            glyphs.Glyph(cp, g);
            lines[i].width += g.advance;
            bitmaps[i].push_back(std::move(g));
        }
        // The last glyph's spacing is not part of the text's extent.
        if (!bitmaps[i].empty()) {
            const GlyphBitmap& last = bitmaps[i].back();
            // With advance 6, left 0 and width 5, one pixel comes off; a glyph reaching past its
            // advance takes nothing off.
            lines[i].width -= std::max(0.0f, last.advance - (last.left + last.width));
        }
        blockWidth = std::max(blockWidth, lines[i].width);
    }
    // Runs from the first line's capital tops to the last line's baseline, so pixels below that
    // baseline fall outside it.
    const float blockHeight = cap + lineStep * static_cast<float>(lines.size() - 1);

    // Where the block's top left lies from the object, in glyph pixels.
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    // The anchor's value counts row by row, three to a row, so the enum's order matters here.
    // MiddleRight is 5, giving column 2 and row 1: the block starts a full width to the left and
    // half its height up.
    float originX = -blockWidth * 0.5f * static_cast<float>(column);
    float originY = blockHeight * 0.5f * static_cast<float>(row);

    Mesh out;
    std::vector<glm::vec3> verts;
    std::vector<std::uint32_t> tris;
    MeshBuilder boxes;
    auto quad = [&](float x0, float y0, float x1, float y1) {
        // Faces -z: the side a camera looking along +z sees.
        auto base = static_cast<std::uint32_t>(verts.size());
        verts.insert(verts.end(), {{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}});
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float align = alignment == TextAlignment::Left     ? 0.0f
                      : alignment == TextAlignment::Center ? 0.5f
                                                           : 1.0f;
        // In a block 20 wide, a centred line of 12 starts 4 pixels in.
        float penX = originX + (blockWidth - lines[i].width) * align;
        float baseline = originY - cap - lineStep * static_cast<float>(i);
        for (const GlyphBitmap& g : bitmaps[i]) {
            for (int y = 0; y < g.height; ++y) {
                // No step in the loop header: the body moves x past either one empty pixel or a
                // whole run.
                for (int x = 0; x < g.width;) {
                    if (!g.Covered(x, y)) {
                        ++x;
                        continue;
                    }
                    // Pixels 2, 3 and 4 covered give start 2 and x 5, so one piece three pixels
                    // wide replaces three. Runs are not joined across rows.
                    int start = x;
                    while (x < g.width && g.Covered(x, y)) ++x;
                    float x0 = (penX + g.left + static_cast<float>(start)) * scale;
                    float x1 = (penX + g.left + static_cast<float>(x)) * scale;
                    // Bitmap rows count downwards from the glyph's top while y points up, hence
                    // the subtraction.
                    float y1 = (baseline + g.top - static_cast<float>(y)) * scale;
                    float y0 = y1 - scale;
                    if (depth > 0.0f) {
                        glm::mat4 m = glm::translate(
                            glm::mat4(1.0f), {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, depth * 0.5f});
                        boxes.Add(MeshBuilder::Box({x1 - x0, y1 - y0, depth}), m);
                    } else {
                        quad(x0, y0, x1, y1);
                    }
                }
            }
            penX += g.advance;
        }
    }
    if (depth > 0.0f) {
        out = boxes.Build();
        out.SetColor(color);
    } else {
        std::vector<glm::vec3> normals(verts.size(), glm::vec3(0, 0, -1));
        std::vector<glm::vec2> uvs(verts.size(), glm::vec2(0));
        std::vector<Color> colors(verts.size(), color);
        out.SetVertices(std::move(verts));
        out.SetNormals(std::move(normals));
        out.SetUv(std::move(uvs));
        out.SetColors(std::move(colors));
        out.SetTriangles(std::move(tris));
    }
    out.SetName("Text");
    // Measured from the layout, not from the mesh, and without the depth.
    if (sizeOut) *sizeOut = {blockWidth * scale, blockHeight * scale};
    return out;
}

void TextMesh::SetText(std::string utf8) {
    text_ = std::move(utf8);
    Rebuild();
}
void TextMesh::SetCharacterSize(float size) {
    // A refused size leaves the previous one and the built mesh as they were.
    if (!std::isfinite(size) || size <= 0.0f) {
        engine::Log::Warning("TextMesh '{}': character size {} refused", gameObject()->name(),
                             size);
        return;
    }
    characterSize_ = size;
    Rebuild();
}
void TextMesh::SetColor(Color c) {
    color_ = c;
    Rebuild();
}
void TextMesh::SetAnchor(TextAnchor a) {
    anchor_ = a;
    Rebuild();
}
void TextMesh::SetAlignment(TextAlignment a) {
    alignment_ = a;
    Rebuild();
}
void TextMesh::SetLineSpacing(float s) {
    lineSpacing_ = std::isfinite(s) ? s : 1.0f;
    Rebuild();
}
void TextMesh::SetDepth(float d) {
    depth_ = std::isfinite(d) ? std::max(0.0f, d) : 0.0f;
    Rebuild();
}
void TextMesh::SetGlyphSource(std::shared_ptr<const IGlyphSource> source) {
    glyphs_ = std::move(source);
    Rebuild();
}

void TextMesh::Rebuild() {
    const IGlyphSource& glyphs = glyphs_ ? *glyphs_ : *BuiltinGlyphSource::Shared();
    Mesh built = Build(text_, glyphs, characterSize_, color_, anchor_, alignment_, lineSpacing_,
                       depth_, &size_);
    // The mesh object is made once and later overwritten in place, so whoever holds the pointer
    // from mesh() sees the new text.
    if (!mesh_)
        mesh_ = std::make_shared<Mesh>(std::move(built));
    else
        *mesh_ = std::move(built);
    engine::GameObject* go = gameObject();
    // Without an object the mesh and size are still up to date; only the attaching is skipped.
    if (!go) return;
    auto* filter = go->GetComponent<MeshFilter>();
    if (!filter) filter = go->AddComponent<MeshFilter>();
    // Puts the text's mesh back if the filter has been given another one.
    if (filter->sharedMesh() != mesh_) filter->SetSharedMesh(mesh_);
    // A renderer already on the object keeps its own material.
    if (!go->GetComponent<MeshRenderer>())
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(TextMaterial());
}

}  // namespace fw::render
