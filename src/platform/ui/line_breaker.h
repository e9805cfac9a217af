#pragma once
// Where the lines of a paragraph end. Greedy: a line takes characters while they fit the width
// and ends at its last break opportunity, which is after a space, or between two characters of a
// script written without spaces (Chinese, Japanese, Korean) unless punctuation there must not
// start or end a line. A word longer than the line is cut between characters, never inside one
// (a Thai letter keeps its marks and vowels). Spaces at the end of a line hang: they take no
// room and are left out of both lines.
//
// It works on the code points of one paragraph in logical order, with the advances the shaper
// measured for the whole paragraph; the shaper then lays out each line on its own.
#include <utility>
#include <vector>

namespace fw::ui {

// Spaces a line may break after (they hang at the line end). No-break spaces are not here.
bool IsBreakSpace(char32_t c);

// The lines of n code points as [begin, end) index ranges, hanging spaces left out. advance[i]
// is the width of code point i in pixels; clusterStart[i] is nonzero where a shaping cluster
// starts, so a line may be cut before i. A maxWidth (pixels) of 0 or less keeps one line.
std::vector<std::pair<int, int>> BreakLines(const char32_t* cps, int n, const float* advance,
                                            const char* clusterStart, float maxWidth);

}  // namespace fw::ui
