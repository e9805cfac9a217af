#pragma once
// The number texts of the result screens: a reward in the invariant "0,0" pattern (at least two
// digits, commas between groups of three; a reward of 0 reads "0") and a place as "第{0}名".
#include <string>

namespace fw {

struct ResultTexts {
    static std::string Reward(int coins);
    static std::string Place(int place);
};

}  // namespace fw
