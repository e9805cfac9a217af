// Labels: colour mark-up on the drawn glyphs, the overflow rules, alignment in the rectangle,
// line spacing, effects, and glyphs rasterised at the screen's pixel size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/ui/software_ui_renderer.h"
#include "widget_fixture.h"

namespace fw::ui {
namespace {

using render::Color32;

// Each test shows one label at a time, changes it, lets Frames() run the interface and then reads
// either the label's own layout figures or the shared draw list. The draw list and InkSpan() cover
// the whole interface, so tests that loop over cases destroy each label before adding the next.
class LabelTest : public UITest {
public:
    Label* AddLabel(const std::string& text, int size = 40) {
        auto* l = AddWidget<Label>("Label", nullptr, 100, 40);
        l->SetText(text);
        l->SetFontSize(size);
        return l;
    }
    // Columns of UI space (x) that hold lit pixels, after a render onto black.
    std::pair<float, float> InkSpan() {
        Frames(1);
        SoftwareUIRenderer r;
        r.Draw(ui->DrawList());
        // With nothing lit these starting values survive and give a left edge of 9586 and a right
        // edge of -414, which no alignment case accepts.
        int lo = 10000, hi = -1;
        for (int y = 0; y < r.Target().Height(); ++y)
            for (int x = 0; x < r.Target().Width(); ++x)
                if (r.Target().At(x, y).r > 100) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        // The screen is 828 pixels wide at one pixel per unit, so column 414 is x = 0. The right
        // edge is the far side of the last lit column: lit columns 114 to 199 give -300 and -214.
        return {static_cast<float>(lo) - 414.0f, static_cast<float>(hi + 1) - 414.0f};
    }
};

TEST_F(LabelTest, MarkupColoursTheGlyphsBetweenItsTags) {
    Label* l = AddLabel("[ff0000]AB[-]C[0000ff80]D[-]");
    l->SetColor({0, 1, 0, 0.5f});
    Frames(1);
    EXPECT_EQ(l->PlainText(), "ABCD");
    EXPECT_EQ(l->DrawnGlyphs(), 4);
    const UIDrawList& list = ui->DrawList();
    // Four vertices a glyph and none for the tags. A failure must end the test here, since
    // colour() indexes the list without a bounds check.
    ASSERT_EQ(list.vertices.size(), 16u);
    auto colour = [&](int glyph) {
        return list.vertices[static_cast<std::size_t>(glyph) * 4].color;
    };
    EXPECT_EQ(colour(0), (Color32{255, 0, 0, 128}));  // the label's alpha stays
    EXPECT_EQ(colour(1), (Color32{255, 0, 0, 128}));
    EXPECT_EQ(colour(2), (Color32{0, 255, 0, 128}));  // outside the tags: the label's colour
    // 0x80 is 128 of 255; times the label's 0.5 that is about 0.25, or 64 of 255.
    EXPECT_EQ(colour(3), (Color32{0, 0, 255, 64}));   // a tag's alpha multiplies
    // Glyphs come from the glyph atlas as coverage.
    const UITexture* page = list.FindTexture(list.commands[0].texture);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->format, UITextureFormat::Alpha8);

    // With mark-up off the tags are ordinary characters, and PlainText() shows it without a frame
    // in between.
    l->SetSupportEncoding(false);
    EXPECT_EQ(l->PlainText(), "[ff0000]AB[-]C[0000ff80]D[-]");
}

TEST_F(LabelTest, OverflowRulesFitTheTextToTheRectangle) {
    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    struct Case {
        const char* what;
        Overflow overflow;
        int width, height, maxLines;
        std::function<void(Label&)> check;
    };
    const std::vector<Case> cases = {
        {"resize freely: one line, the rectangle takes the text's size", Overflow::ResizeFreely, 50,
         50, 0,
         [](Label& l) {
             EXPECT_EQ(l.Layout().lines.size(), 1u);
             // The rectangle is in whole units, rounded up to hold the text. The small subtraction
             // keeps a rounding error from adding a unit: 612.0004 still gives 612.
             EXPECT_EQ(l.Width(), static_cast<int>(std::ceil(l.PrintedSize().x - 1e-3f)));
             EXPECT_EQ(l.Height(), static_cast<int>(std::ceil(l.PrintedSize().y - 1e-3f)));
             EXPECT_GT(l.Width(), 600);
         }},
        {"resize height: wraps to the width", Overflow::ResizeHeight, 300, 10, 0,
         [](Label& l) {
             EXPECT_GE(l.Layout().lines.size(), 3u);
             EXPECT_EQ(l.Width(), 300);
             EXPECT_EQ(l.Height(), static_cast<int>(std::ceil(l.PrintedSize().y - 1e-3f)));
             EXPECT_LE(l.PrintedSize().x, 300.5f);
         }},
        {"resize height with a line limit", Overflow::ResizeHeight, 300, 10, 2,
         [](Label& l) { EXPECT_EQ(l.Layout().lines.size(), 2u); }},
        {"clamp: lines below the rectangle go", Overflow::ClampContent, 300, 80, 0,
         [](Label& l) {
             EXPECT_EQ(l.Layout().lines.size(), 1u);  // a line is about 54 units of a 40 font
             EXPECT_EQ(l.Height(), 80);
         }},
        {"shrink: a smaller font until it fits", Overflow::ShrinkContent, 300, 120, 0,
         [](Label& l) {
             // At size 40 this text needs three lines or more at this width, as the resize height
             // case shows, and 120 units hold only two of about 54, so the font must shrink.
             EXPECT_LT(l.DrawnFontSize(), 40.0f);
             EXPECT_GT(l.DrawnFontSize(), 10.0f);
             EXPECT_LE(l.PrintedSize().y, 120.5f);
             EXPECT_LE(l.PrintedSize().x, 300.5f);
             EXPECT_EQ(l.Width(), 300);
         }},
        {"shrink: text that fits keeps its size", Overflow::ShrinkContent, 2000, 120, 0,
         [](Label& l) { EXPECT_FLOAT_EQ(l.DrawnFontSize(), 40.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label* l = AddLabel(text);
        l->SetOverflow(c.overflow);
        l->SetDimensions(c.width, c.height);
        l->SetMaxLineCount(c.maxLines);
        Frames(1);
        c.check(*l);
        engine::Object::DestroyImmediate(l->gameObject());
    }
}

TEST_F(LabelTest, ASmallerRectangleLaysTheTextOutAgain) {
    Label* l = AddLabel("one two three four five six");
    l->SetOverflow(Overflow::ResizeHeight);
    l->SetWidth(2000);
    Frames(1);
    EXPECT_EQ(l->Layout().lines.size(), 1u);
    // The same label is used again, so a layout kept from the 2000-unit width would still show one
    // line.
    l->SetWidth(150);
    Frames(1);
    EXPECT_GT(l->Layout().lines.size(), 2u);
}

TEST_F(LabelTest, LineSpacingSpreadsTheLines) {
    Label* l = AddLabel("first\nsecond");
    Frames(1);
    const float single = l->PrintedSize().y;
    l->SetLineSpacing(2.0f);
    Frames(1);
    // Spacing scales the full height of both lines: two of 54 go from 108 to 216, where widening
    // only the gap between them would give 162.
    EXPECT_NEAR(l->PrintedSize().y, 2.0f * single, 1.0f);
    EXPECT_EQ(l->Layout().lines.size(), 2u);
}

TEST_F(LabelTest, AlignmentPlacesTheTextInsideItsRectangle) {
    struct Case {
        const char* what;
        LabelAlignment alignment;
        Pivot pivot;
        const char* text;
        const char* language;
        float expectLeft, expectRight;  // where the ink may start and end; NAN: do not check
    };
    // A 600-unit rectangle from x = -300 to 300 (a left pivot stands at its left edge).
    const Case cases[] = {
        {"left", LabelAlignment::Left, Pivot::Center, "Hill", "", -300, NAN},
        {"right", LabelAlignment::Right, Pivot::Center, "Hill", "", NAN, 300},
        {"centre", LabelAlignment::Center, Pivot::Center, "Hill", "", NAN, NAN},
        {"automatic from a left pivot", LabelAlignment::Automatic, Pivot::Left, "Hill", "", -300,
         NAN},
        {"automatic, Arabic goes right", LabelAlignment::Automatic, Pivot::Left, "مرحبا", "ar", NAN,
         300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Label* l = AddLabel(c.text);
        l->SetPivot(c.pivot);
        if (c.pivot == Pivot::Left) l->transform()->SetLocalPosition({-300, 0, 0});
        // Clamping keeps the rectangle at 600 units. A mode that resizes to the text would leave
        // no spare room for the alignment to show in.
        l->SetOverflow(Overflow::ClampContent);
        l->SetDimensions(600, 60);
        l->SetAlignment(c.alignment);
        l->SetLanguage(c.language);
        auto [left, right] = InkSpan();
        // A comparison with NAN fails whatever the other value is, so an unchecked edge has to be
        // skipped.
        if (!std::isnan(c.expectLeft)) {
            EXPECT_NEAR(left, c.expectLeft, 6.0f);
        }
        if (!std::isnan(c.expectRight)) {
            EXPECT_NEAR(right, c.expectRight, 6.0f);
        }
        if (c.alignment == LabelAlignment::Center) {
            // The sum of the edges is twice the distance of the ink's middle from 0, so 4 allows 2
            // units off centre.
            EXPECT_NEAR(left + right, 0.0f, 4.0f);
        }
        EXPECT_LT(right - left, 150.0f);
        engine::Object::DestroyImmediate(l->gameObject());
    }
}

TEST_F(LabelTest, EffectsDrawCopiesOfTheGlyphsUnderneath) {
    Label* l = AddLabel("Go");
    Frames(1);
    const std::size_t plain = ui->DrawList().TriangleCount();
    l->effect = LabelEffect::Shadow;
    Frames(1);
    // A shadow is one copy under the glyphs, an outline eight: for the two quads of "Go" that is 4
    // triangles, then 8, then 36.
    EXPECT_EQ(ui->DrawList().TriangleCount(), 2 * plain);
    l->effect = LabelEffect::Outline;
    l->effectColor = {0, 0, 1, 1};
    Frames(1);
    EXPECT_EQ(ui->DrawList().TriangleCount(), 9 * plain);
    // Later vertices are drawn over earlier ones, so the glyphs' own must come last to stay on
    // top.
    EXPECT_EQ(ui->DrawList().vertices[0].color, (Color32{0, 0, 255, 255}));  // outline first
    EXPECT_EQ(ui->DrawList().vertices.back().color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(l->DrawnGlyphs(), 2);
}

TEST_F(LabelTest, GlyphsAreRasterisedAtTheScreensPixelSize) {
    Label* l = AddLabel("Sharp", 40);
    Frames(1);
    const float fullLine = l->Layout().lineHeight;  // pixels: one per unit here
    const float printed = l->PrintedSize().x;
    engine::InputEvent resize{engine::InputEvent::Type::Resize};
    // Half of 828 x 1792 each way. The interface keeps its size in units, so a unit now covers
    // half a pixel.
    resize.width = 414;
    resize.height = 896;
    face->Queue(resize);
    Frames(1);
    // Layout() works in pixels and so halves, about 54 to 27, while PrintedSize() and
    // DrawnFontSize() are in units and stay.
    EXPECT_NEAR(l->Layout().lineHeight, fullLine * 0.5f, 1.0f);
    EXPECT_NEAR(l->PrintedSize().x, printed, 4.0f);  // about the same size in UI units
    EXPECT_FLOAT_EQ(l->DrawnFontSize(), 40.0f);
}

}  // namespace
}  // namespace fw::ui
