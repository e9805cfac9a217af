/*
 * Builds label strings without keeping state, so callers pass the text loader each time.
 */
#include "screens/results/result_texts.h"

#include "contracts/game/number_patterns.h"
#include "contracts/screens/i_text_loader.h"

#include <fmt/format.h>

namespace fw {

std::string ResultTexts::Reward(int coins) {
    return coins == 0 ? "0" : NumberPatterns::ZeroCommaZero(coins);
}

std::string ResultTexts::Place(int place) {
    // Place 3 reads "第3名" whatever the language, as no text loader is asked.
    return fmt::format("第{0}名", place);
}

std::string ResultTexts::Localized(const ITextLoader* texts, TextId id) {
    return texts ? texts->Get(id) : std::string(EnumName(id));
}

}  // namespace fw
