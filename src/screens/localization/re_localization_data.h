#pragma once
// One row of the localization table: its identifier, the key the game looks it up by, and the
// text in each language. An empty cell means the row has no translation for that language.
#include "contracts/game/language_id.h"

#include <string>

namespace fw {

struct RELocalizationData {
    std::string id;
    std::string key;
    std::string english;
    std::string russian;
    std::string spanish;
    std::string german;
    std::string french;
    std::string italian;
    std::string portuguese;
    std::string chinesesimp;
    std::string japanese;
    std::string korean;
    std::string thai;
    std::string arabic;

    // The member holding a language's text; null for a value outside the enumeration.
    static std::string RELocalizationData::*Column(LanguageId language);

    // The text in a language; empty for a value outside the enumeration.
    const std::string& Cell(LanguageId language) const;
};

}  // namespace fw
