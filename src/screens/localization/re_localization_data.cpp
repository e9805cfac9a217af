/*
 * Connects a language value to the row member that holds its text through one table of member
 * pointers, so that parsing and lookup cannot disagree about it.
 */
#include "screens/localization/re_localization_data.h"

#include <array>

namespace fw {

std::string RELocalizationData::*RELocalizationData::Column(LanguageId language) {
    // Indexed by the language's value, so the order must follow the enum: German is 3 and sits
    // fourth.
    static constexpr std::array<std::string RELocalizationData::*, kLanguageCount> kColumns = {
        &RELocalizationData::english,    &RELocalizationData::russian,
        &RELocalizationData::spanish,    &RELocalizationData::german,
        &RELocalizationData::french,     &RELocalizationData::italian,
        &RELocalizationData::portuguese, &RELocalizationData::chinesesimp,
        &RELocalizationData::japanese,   &RELocalizationData::korean,
        &RELocalizationData::thai,       &RELocalizationData::arabic,
    };
    const int i = static_cast<int>(language);
    return i >= 0 && i < kLanguageCount ? kColumns[static_cast<std::size_t>(i)] : nullptr;
}

const std::string& RELocalizationData::Cell(LanguageId language) const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    auto column = Column(language);
    return column ? this->*column : kNone;
}

}  // namespace fw
