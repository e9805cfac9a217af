/*
 * Ties each interface language to two spellings, its member name and the header of its table
 * column, through one array indexed by the language's numeric value. Conversions from a language
 * share one bounds-checked row lookup, while the way back from a name is a linear scan.
 */
#include "screens/localization/language_id.h"

namespace fw {
namespace {

struct LanguageEntry {
    std::string_view name;
    std::string_view column;
};

// The position of a row is the language's value, so the rows must keep the enum's order:
// ChineseSimp is 7 and has to stay at index 7. A forgotten row would still compile and leave an
// entry with empty names at the end.
constexpr std::array<LanguageEntry, kLanguageCount> kLanguages = {{
    {"English", "english"},
    {"Russian", "russian"},
    {"Spanish", "spanish"},
    {"German", "german"},
    {"French", "french"},
    {"Italian", "italian"},
    {"Portuguese", "portuguese"},
    {"ChineseSimp", "chinesesimp"},
    {"Japanese", "japanese"},
    {"Korean", "korean"},
    {"Thai", "thai"},
    {"Arabic", "arabic"},
}};

// An int of any value can be cast to LanguageId, so the range is tested before indexing: -1 and 12
// both give null.
const LanguageEntry* Entry(LanguageId language) {
    const int i = static_cast<int>(language);
    return i >= 0 && i < kLanguageCount ? &kLanguages[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

const std::array<LanguageId, kLanguageCount>& AllLanguageIds() {
    static const std::array<LanguageId, kLanguageCount> all = [] {
        std::array<LanguageId, kLanguageCount> a{};
        for (int i = 0; i < kLanguageCount; ++i)
            a[static_cast<std::size_t>(i)] = static_cast<LanguageId>(i);
        return a;
    }();
    return all;
}

std::string_view LanguageIdName(LanguageId language) {
    const LanguageEntry* e = Entry(language);
    return e ? e->name : std::string_view{};
}

std::optional<LanguageId> LanguageIdFromName(std::string_view name) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (kLanguages[static_cast<std::size_t>(i)].name == name) return static_cast<LanguageId>(i);
    return std::nullopt;
}

std::string_view LanguageColumnName(LanguageId language) {
    const LanguageEntry* e = Entry(language);
    return e ? e->column : std::string_view{};
}

std::string EnumName(LanguageId language) {
    // A value without a member is named by its number, as the enumeration's text form does.
    const LanguageEntry* e = Entry(language);
    return e ? std::string(e->name) : std::to_string(static_cast<int>(language));
}

}  // namespace fw
