#pragma once
// Every visible text of the screens comes through here: the localization table, the current
// language and the lookups by key, by row id and by enum member.
#include "contracts/game/language_id.h"
#include "contracts/game/text_id.h"
#include "contracts/screens/i_text_loader.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "screens/localization/re_localization.h"

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

namespace fw {

class TextLoader : public engine::Behaviour, public ITextLoader {
public:
    static constexpr const char* kDefaultTablePath = "localization/localization.tsv";

    // Whether the bootstrap follows the device's language (scene data; the bootstrap makes the
    // choice itself).
    bool useSystemLanguage = true;
    // The resource read at Awake unless a table was handed over before.
    std::string localizationPath = kDefaultTablePath;

    // Raised when the language changes to a different value (also LanguageChanged()).
    engine::Event<> EventLanguageChanged;

    void Awake() override;
    // Reads the table now unless it has one already (the bootstrap needs the texts before this
    // component's own Awake).
    void EnsureLoaded() override;

    const RELocalization& Localization() const { return localization; }
    void SetLocalization(RELocalization table);

    LanguageId Language() const override { return currentLang; }
    // Setting the language it already has does nothing; a different one is stored and
    // announced through EventLanguageChanged.
    void SetLanguage(LanguageId value) override;
    engine::Event<>& LanguageChanged() override { return EventLanguageChanged; }

    // The text of the first row whose key is `key` (exact, case-sensitive), in the current
    // language; "%key%" when no row has that key or its cell in this language is empty.
    std::string GetByKey(std::string_view key) const override;
    // Whether some row has that key, whatever its cells hold.
    bool HasKey(std::string_view key) const override;
    // The same two by the row's id.
    std::string Get(std::string_view id) const override;
    bool Has(std::string_view id) const override;

    // An enum value is looked up by its member's name as the key.
    using ITextLoader::Get;

    // Every distinct character of a language's column, in order of first occurrence over the
    // rows in table order (what a glyph atlas for that language must hold); empty for a value
    // outside the enumeration.
    std::string CollectChars(LanguageId language) const;

private:
    std::string Lookup(const std::map<std::string, std::size_t, std::less<>>& index,
                       std::string_view argument) const;

    RELocalization localization;
    bool hasLocalization = false;
    LanguageId currentLang = LanguageId::English;
    // First row of each key and id: later duplicates never win.
    std::map<std::string, std::size_t, std::less<>> keyIndex;
    std::map<std::string, std::size_t, std::less<>> idIndex;
};

}  // namespace fw
