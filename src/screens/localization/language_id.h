#pragma once
// The interface languages. The order is the order of the text columns of the localization table,
// and the value is what gets stored, so neither may change.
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

// Every language, in value order.
const std::array<LanguageId, kLanguageCount>& AllLanguageIds();

// The member's name ("ChineseSimp"); empty for a value outside the enumeration.
std::string_view LanguageIdName(LanguageId language);
// The member whose name equals `name` exactly (case-sensitive), if there is one.
std::optional<LanguageId> LanguageIdFromName(std::string_view name);
// The header of the language's column in the localization table ("chinesesimp"); empty for a
// value outside the enumeration, which has no column.
std::string_view LanguageColumnName(LanguageId language);

// The enum-member name used when an enum value is a text key (see TextLoader::Get).
std::string EnumName(LanguageId language);

}  // namespace fw
