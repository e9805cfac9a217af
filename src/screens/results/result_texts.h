#pragma once
// The number texts of the result screens: a reward in the invariant "0,0" pattern (at least two
// digits, commas between groups of three; a reward of 0 reads "0") and a place as "第{0}名".
// Localized falls back to the key's own name when no text loader is at hand (the screens' tests
// build views without one), so a missing table shows which label it is instead of nothing.
#include "contracts/game/text_id.h"

#include <string>

namespace fw {

class ITextLoader;

struct ResultTexts {
    static std::string Reward(int coins);
    static std::string Place(int place);
    static std::string Localized(const ITextLoader* texts, TextId id);
};

}  // namespace fw
