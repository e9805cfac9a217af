#include "platform/ui/line_breaker.h"

#include <string_view>

namespace fw::ui {
namespace {

// Scripts written without spaces between words where a line may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation and small kana never start a line; opening brackets never end one.
bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kSet =
        U"、。，．：；？！）」』】〕〉》〙〗～ー・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ’”),."
        U":;!?]}％%";
    return kSet.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"（「『【〔〈《〘〖‘“([{";
    return kSet.find(c) != std::u32string_view::npos;
}

// Thai letters a line must not come between: a leading vowel and the consonant it is written
// before, and a consonant and the spacing vowel or repetition mark after it.
bool ThaiKeepsTogether(char32_t before, char32_t after) {
    return (before >= 0x0E40 && before <= 0x0E44) || after == 0x0E30 || after == 0x0E32 ||
           after == 0x0E33 || after == 0x0E45 || after == 0x0E46;
}

}  // namespace

bool IsBreakSpace(char32_t c) {
    return c == U' ' || c == 0x3000 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B && c != 0x2007) ||
           c == 0x205F;
}

std::vector<std::pair<int, int>> BreakLines(const char32_t* cps, int n, const float* advance,
                                            const char* clusterStart, float maxWidth) {
    std::vector<std::pair<int, int>> lineRanges;
    auto canBreakBefore = [&](int i) {
        char32_t a = cps[i - 1], b = cps[i];
        if (IsBreakSpace(b)) return false;
        if (IsBreakSpace(a)) return true;
        return (BreaksAnywhere(a) || BreaksAnywhere(b)) && clusterStart[i] && !NoBreakBefore(b) &&
               !NoBreakAfter(a);
    };
    auto trimmedEnd = [&](int begin, int end) {
        while (end > begin && IsBreakSpace(cps[end - 1])) --end;
        return end;
    };
    if (maxWidth > 0.0f) {
        int lineStart = 0;
        int lastBreak = -1;
        float width = 0.0f;
        int i = 0;
        while (i < n) {
            if (i > lineStart && canBreakBefore(i)) lastBreak = i;
            if (i > lineStart && !IsBreakSpace(cps[i]) && width + advance[i] > maxWidth) {
                int cut = lastBreak > lineStart ? lastBreak : -1;
                if (cut < 0) {
                    // No break opportunity (a long word, or Thai without spaces): cut between
                    // characters, never inside one (a Thai letter keeps its marks).
                    auto cuttable = [&](int k) {
                        return clusterStart[k] && !ThaiKeepsTogether(cps[k - 1], cps[k]);
                    };
                    for (int k = i; k > lineStart && cut < 0; --k) {
                        if (cuttable(k)) cut = k;
                    }
                    for (int k = i + 1; k < n && cut < 0; ++k) {
                        if (cuttable(k)) cut = k;
                    }
                    if (cut < 0) cut = n;
                }
                lineRanges.push_back({lineStart, trimmedEnd(lineStart, cut)});
                lineStart = cut;
                while (lineStart < n && IsBreakSpace(cps[lineStart])) ++lineStart;
                lastBreak = -1;
                width = 0.0f;
                for (int k = lineStart; k < i; ++k) width += advance[k];
                if (lineStart > i) i = lineStart;
                continue;
            }
            width += advance[i];
            ++i;
        }
        if (lineStart < n || lineRanges.empty()) lineRanges.push_back({lineStart, n});
    } else {
        lineRanges.push_back({0, n});
    }
    return lineRanges;
}

}  // namespace fw::ui
