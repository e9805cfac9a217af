// Shaping and line layout of a screen's worth of labels (40, in all twelve languages, some
// wrapped, some with colour mark-up), and the cost of rasterising their glyphs the first time.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ui/color_markup.h"
#include "platform/ui/glyph_atlas.h"
#include "platform/ui/text_shaper.h"

namespace {

using namespace fw::ui;

// The short labels have a maxWidth of 0 and the long ones a width to wrap at. The pointers refer
// to string literals, so copying a Label is cheap and they stay valid.
struct Label {
    const char* language;
    const char* text;
    float maxWidth;
};

const std::vector<Label>& Labels() {
    // Built once, on the first call; later calls return the same vector.
    static const std::vector<Label> labels = [] {
        const std::vector<Label> base = {
            {"en", "Play", 0},
            {"en", "[ffd200]Daily reward[-] is ready: collect your coins before the next race",
             520},
            {"ru", "Играть", 0},
            {"ru", "Спускайтесь с горы как можно быстрее и обгоните всех соперников", 520},
            {"es", "¡Jugar ahora!", 0},
            {"de", "Jetzt spielen und die Größe des Rades verbessern", 520},
            {"fr", "Jouer maintenant, c'est l'été sur la piste", 520},
            {"it", "Gioca adesso in città", 0},
            {"pt", "Jogar agora: ação na montanha", 0},
            {"zh", "开始游戏", 0},
            {"zh", "[00ff00]每日奖励[-]已经准备好了，在下一场比赛之前领取你的金币吧", 400},
            {"ja", "ゲームを始める", 0},
            {"ja", "山をできるだけ速く下って、すべてのライバルを追い越しましょう", 400},
            {"ko", "게임 시작", 0},
            {"ko", "산을 최대한 빨리 내려가서 모든 라이벌을 추월하세요", 400},
            {"th", "เล่นเกม", 0},
            {"th", "ลงเขาให้เร็วที่สุดและแซงคู่แข่งทั้งหมดเพื่อรับเหรียญ", 400},
            {"ar", "العب الآن", 0},
            {"ar", "انزل من الجبل بأسرع ما يمكن وتجاوز جميع المنافسين", 400},
            {"ar", "المستوى 12 من 20", 0},
        };
        std::vector<Label> out = base;
        // Doubles the 20 entries to 40. The source is a separate vector, so growing out cannot
        // invalidate the iterators being read.
        out.insert(out.end(), base.begin(), base.end());  // two screens' worth of the same mix
        return out;
    }();
    return labels;
}

FontLibrary& Fonts() {
    static FontLibrary fonts;
    // A static initialiser runs once, so the fonts load on the first call and both benchmarks
    // share them. The cast below only silences the unused-variable warning.
    static const bool loaded = fonts.LoadDefaultFonts();
    (void)loaded;
    return fonts;
}

void BM_LayoutFortyLabels(benchmark::State& state) {
    TextShaper shaper(Fonts());
    std::size_t glyphs = 0;
    for (auto _ : state) {
        // Reset on every pass, so the counter reports the glyphs of one pass and not a sum that
        // grows with the iterations.
        glyphs = 0;
        for (const Label& label : Labels()) {
            TextStyle style;
            style.pixelSize = 36;
            style.language = label.language;
            style.maxWidth = label.maxWidth;
            // Parsing is part of the timed work. The shaper gets the text without its colour tags,
            // so they add no glyphs or width.
            MarkupText parsed = ColorMarkup::Parse(label.text);
            TextLayout layout = shaper.Layout(parsed.text, style);
            glyphs += layout.GlyphCount();
            benchmark::DoNotOptimize(layout);
        }
    }
    state.counters["labels"] = static_cast<double>(Labels().size());
    state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_LayoutFortyLabels)->Unit(benchmark::kMicrosecond);

// A language switch: the same labels laid out and all their glyphs rasterised into a fresh atlas.
void BM_LayoutAndRasteriseFortyLabelsCold(benchmark::State& state) {
    // The shaper and fonts outlive the iterations; only the atlas is new each time, so the cold
    // part is the glyph images and not font loading.
    TextShaper shaper(Fonts());
    for (auto _ : state) {
        // Making and destroying the atlas falls inside the timed loop. The second 20 labels
        // request the same glyphs again, so first-time work comes from the first 20.
        GlyphAtlas atlas(Fonts());
        for (const Label& label : Labels()) {
            TextStyle style;
            style.pixelSize = 36;
            style.language = label.language;
            style.maxWidth = label.maxWidth;
            TextLayout layout = shaper.Layout(ColorMarkup::Strip(label.text), style);
            // Each glyph is requested with the font chosen for it in shaping, as one label may mix
            // fonts. The size 36 must match style.pixelSize.
            for (const TextLine& line : layout.lines) {
                for (const ShapedGlyph& g : line.glyphs)
                    benchmark::DoNotOptimize(atlas.Glyph(g.font, g.glyph, 36));
            }
        }
        // Set inside the loop because the atlas ends with the iteration; each pass overwrites the
        // value, so the last one is reported.
        state.counters["atlas glyphs"] = static_cast<double>(atlas.GlyphCount());
    }
}
BENCHMARK(BM_LayoutAndRasteriseFortyLabelsCold)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
