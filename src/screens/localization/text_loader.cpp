/*
 * Holds one localization table and answers text lookups in the current language. Loading or
 * handing over a table rebuilds two indexes, by key and by id, which map to row positions; both
 * kinds of lookup then share one routine that reads the row's cell for the language.
 */
#include "screens/localization/text_loader.h"

#include "platform/log.h"
#include "screens/localization/utf8.h"

#include <unordered_set>

namespace fw {

void TextLoader::Awake() {
    EnsureLoaded();
}

void TextLoader::EnsureLoaded() {
    if (hasLocalization) return;
    SetLocalization(RELocalization::Load(localizationPath));
    engine::Log::Dev("[TextLoader] {} texts from {}", localization.dataArray.size(),
                     localizationPath);
}

// The indexes store positions in dataArray, so they are rebuilt with every new table. Setting the
// flag keeps a later Awake from replacing a table handed over earlier. No event is raised here.
void TextLoader::SetLocalization(RELocalization table) {
    localization = std::move(table);
    hasLocalization = true;
    keyIndex.clear();
    idIndex.clear();
    for (std::size_t i = 0; i < localization.dataArray.size(); ++i) {
        keyIndex.try_emplace(localization.dataArray[i].key, i);
        idIndex.try_emplace(localization.dataArray[i].id, i);
    }
}

void TextLoader::SetLanguage(LanguageId value) {
    if (value == currentLang) return;
    // Stored before the event, so listeners that fetch their texts again already get the new
    // language.
    currentLang = value;
    EventLanguageChanged.Invoke(this);
}

std::string TextLoader::Lookup(const std::map<std::string, std::size_t, std::less<>>& index,
                               std::string_view argument) const {
    if (auto it = index.find(argument); it != index.end()) {
        const std::string& cell = localization.dataArray[it->second].Cell(currentLang);
        // An empty cell falls through to the marked argument; no other language is tried.
        if (!cell.empty()) return cell;
    }
    std::string missing;
    missing.reserve(argument.size() + 2);
    missing += '%';
    missing += argument;
    missing += '%';
    return missing;
}

std::string TextLoader::GetByKey(std::string_view key) const {
    return Lookup(keyIndex, key);
}

bool TextLoader::HasKey(std::string_view key) const {
    return keyIndex.contains(key);
}

std::string TextLoader::Get(std::string_view id) const {
    return Lookup(idIndex, id);
}

bool TextLoader::Has(std::string_view id) const {
    return idIndex.contains(id);
}

std::string TextLoader::CollectChars(LanguageId language) const {
    std::string chars;
    std::unordered_set<char32_t> seen;
    for (const RELocalizationData& row : localization.dataArray) {
        const std::string& cell = row.Cell(language);
        char32_t c = 0;
        for (std::size_t pos = 0; pos < cell.size();) {
            std::size_t n = DecodeUtf8(cell, pos, c);
            if (n == 0) {
                // Tables are validated when read; a hand-made row may still carry a stray byte.
                ++pos;
                continue;
            }
            // insert tells whether the character is new, so a column holding "abca" adds a, b and
            // c once each.
            if (seen.insert(c).second) AppendUtf8(chars, c);
            pos += n;
        }
    }
    return chars;
}

}  // namespace fw
