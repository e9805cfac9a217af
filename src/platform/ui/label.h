#pragma once
// A widget that draws text: shaped by the text shaper (fallback fonts for every script, right to
// left lines for Arabic), with colour mark-up ("[ffc500]gold[-]"), alignment inside its
// rectangle, line spacing, an effect (shadow or outline) and a rule for text that does not fit.
// Glyphs are rasterised at the screen's pixel size, so text stays sharp at any UI scale.
#include <string>

#include "platform/ui/color_markup.h"
#include "platform/ui/font_library.h"
#include "platform/ui/text_shaper.h"
#include "platform/ui/widget.h"

namespace fw::ui {

enum class Overflow {
    ShrinkContent,  // wrap to the width; a smaller font size until the text fits the height
    ClampContent,   // wrap to the width; lines below the rectangle are dropped
    ResizeFreely,   // no wrapping; the rectangle takes the text's size
    ResizeHeight,   // wrap to the width; the height takes the text's height
};

// Automatic follows the pivot: a left pivot gives the paragraph's natural side (left for
// left-to-right text, right for Arabic), a centre pivot centres, a right pivot right-aligns.
enum class LabelAlignment { Automatic, Left, Center, Right, Natural };
enum class VerticalAlignment { Automatic, Top, Middle, Bottom };
enum class LabelEffect { None, Shadow, Outline };

class Label : public Widget {
public:
    Label();

    const std::string& Text() const { return text_; }
    void SetText(std::string value);
    // Font size in UI units.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int value);
    FontStyle GetFontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle value);
    Overflow GetOverflow() const { return overflow_; }
    void SetOverflow(Overflow value);
    LabelAlignment Alignment() const { return alignment_; }
    void SetAlignment(LabelAlignment value);
    VerticalAlignment GetVerticalAlignment() const { return verticalAlignment_; }
    void SetVerticalAlignment(VerticalAlignment value) { verticalAlignment_ = value; }
    // Distance between baselines as a multiple of the font's line height.
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float value);
    // 0: any number of lines.
    int MaxLineCount() const { return maxLineCount_; }
    void SetMaxLineCount(int value);
    // Whether "[rrggbb]...[-]" colours the text (off for text the player types).
    bool SupportEncoding() const { return supportEncoding_; }
    void SetSupportEncoding(bool value);
    // Language tag ("ja", "ar", ...); empty takes the toolkit's current language.
    const std::string& Language() const { return language_; }
    void SetLanguage(std::string value);

    LabelEffect effect = LabelEffect::None;
    engine::Color effectColor{0, 0, 0, 1};
    engine::Vector2 effectDistance{2.0f, 2.0f};  // UI units

    // --- results (brought up to date on reading)
    const TextLayout& Layout();
    // The text without its mark-up, as laid out.
    const std::string& PlainText();
    // Size of the laid-out text in UI units.
    engine::Vector2 PrintedSize();
    // Font size after shrinking, in UI units.
    float DrawnFontSize();
    int MissingGlyphs() { return Layout().missingGlyphs; }
    // Glyphs the frame's draw list holds (those with pixels; spaces are not counted); the list
    // is filled for it if nothing has asked for it yet.
    int DrawnGlyphs();

    // A text cursor before the byte offset of the plain text (-1: none); drawn while shown.
    int caret = -1;
    bool showCaret = false;
    // Where the caret for a byte offset stands, in the label's own space (bottom of the line).
    engine::Vector2 CaretPosition(int byteOffset);

    void MarkDirty() { dirty_ = true; }
    // Lays the text out again if anything it depends on changed (the readers above call it).
    void UpdateLayout();
    void UpdateLayout(float pixelsPerUnit) override;
    void OnFill(UIGeometry& geometry) override;

private:
    TextStyle MakeStyle(int pixelSize, float maxWidth) const;
    float TopOfText(float textHeight) const;

    std::string text_;
    int fontSize_ = 32;
    FontStyle fontStyle_ = FontStyle::Regular;
    Overflow overflow_ = Overflow::ResizeFreely;
    LabelAlignment alignment_ = LabelAlignment::Automatic;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Automatic;
    float lineSpacing_ = 1.0f;
    int maxLineCount_ = 0;
    bool supportEncoding_ = true;
    std::string language_;

    bool dirty_ = true;
    MarkupText markup_;
    TextLayout layout_;
    int pixelSize_ = 0;        // size the layout was made at, in pixels
    float unitsPerPixel_ = 1;  // of the layout
    int laidWidth_ = -1, laidHeight_ = -1;
    std::string laidLanguage_;
    int drawnGlyphs_ = 0;
};

}  // namespace fw::ui
