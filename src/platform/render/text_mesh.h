#pragma once
// Text as a mesh in the world (signs, the finish banner, names over riders): each character's
// pixels become blocks, so it keeps the low-poly look. The text lies in the object's xy plane
// and reads correctly from its -z side (a camera looking along +z at it). It builds the object's
// MeshFilter mesh (adding a MeshFilter and an unlit MeshRenderer when the object has none).
#include "platform/component.h"
#include "platform/mathf.h"
#include "platform/render/glyph_source.h"
#include "platform/render/mesh.h"

#include <memory>
#include <string>

namespace fw::render {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class TextAlignment { Left, Center, Right };

class TextMesh final : public engine::Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string utf8);
    // Height of capital letters in world units.
    float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size);
    Color color() const { return color_; }
    void SetColor(Color c);
    TextAnchor anchor() const { return anchor_; }
    void SetAnchor(TextAnchor a);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a);
    // Lines apart, in line heights.
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    // Thickness of the letters towards +z, world units; 0 makes flat letters.
    float depth() const { return depth_; }
    void SetDepth(float d);
    // Where the character shapes come from; the built-in pixel font when null.
    void SetGlyphSource(std::shared_ptr<const IGlyphSource> source);

    // The mesh as last built, and its size (width, height) in world units.
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    engine::Vector2 size() const { return size_; }

    // Builds a mesh for text without an object (used by the component).
    static Mesh Build(const std::string& utf8, const IGlyphSource& glyphs, float characterSize,
                      Color color, TextAnchor anchor, TextAlignment alignment, float lineSpacing,
                      float depth, engine::Vector2* sizeOut = nullptr);

private:
    void Rebuild();
    std::string text_;
    float characterSize_ = 1.0f;
    Color color_{1, 1, 1, 1};
    TextAnchor anchor_ = TextAnchor::MiddleCenter;
    TextAlignment alignment_ = TextAlignment::Center;
    float lineSpacing_ = 1.0f;
    float depth_ = 0.0f;
    std::shared_ptr<const IGlyphSource> glyphs_;
    std::shared_ptr<Mesh> mesh_;
    engine::Vector2 size_{0};
};

}  // namespace fw::render
