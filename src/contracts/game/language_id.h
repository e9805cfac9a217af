#pragma once
// The interface languages. The order is the order of the text columns of the localization table,
// and the value is what gets stored, so neither may change.
#include "platform/enum_names.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace fw {

enum class LanguageId : int {
    English = 0,
    Russian = 1,
    Spanish = 2,
    German = 3,
    French = 4,
    Italian = 5,
    Portuguese = 6,
    ChineseSimp = 7,
    Japanese = 8,
    Korean = 9,
    Thai = 10,
    Arabic = 11,
};

inline constexpr int kLanguageCount = 12;

inline constexpr engine::EnumNames<LanguageId, kLanguageCount> kLanguageIdNames{{
    "English",
    "Russian",
    "Spanish",
    "German",
    "French",
    "Italian",
    "Portuguese",
    "ChineseSimp",
    "Japanese",
    "Korean",
    "Thai",
    "Arabic",
}};
// The headers of the languages' columns in the localization table, in value order.
inline constexpr engine::EnumNames<LanguageId, kLanguageCount> kLanguageColumnNames{{
    "english",
    "russian",
    "spanish",
    "german",
    "french",
    "italian",
    "portuguese",
    "chinesesimp",
    "japanese",
    "korean",
    "thai",
    "arabic",
}};

// Every language, in value order.
inline constexpr std::array<LanguageId, kLanguageCount> kAllLanguageIds = kLanguageIdNames.All();
inline const std::array<LanguageId, kLanguageCount>& AllLanguageIds() {
    return kAllLanguageIds;
}
// The member's name ("ChineseSimp"); empty for a value outside the enumeration.
constexpr std::string_view LanguageIdName(LanguageId language) {
    return kLanguageIdNames.Name(language);
}
// The member whose name equals `name` exactly (case-sensitive), if there is one.
constexpr std::optional<LanguageId> LanguageIdFromName(std::string_view name) {
    return kLanguageIdNames.FromName(name);
}
// The header of the language's column in the localization table ("chinesesimp"); empty for a
// value outside the enumeration, which has no column.
constexpr std::string_view LanguageColumnName(LanguageId language) {
    return kLanguageColumnNames.Name(language);
}
// The enum-member name used when an enum value is a text key (see TextLoader::Get).
inline std::string EnumName(LanguageId language) {
    return kLanguageIdNames.NameOrNumber(language);
}

}  // namespace fw
