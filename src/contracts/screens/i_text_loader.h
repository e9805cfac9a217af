#pragma once
// The game's texts as every area reads them: the current interface language and the lookups by
// key, by row id and by enum member (the member's name is the key).
#include "contracts/game/language_id.h"
#include "contracts/game/text_id.h"
#include "platform/event.h"

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace fw {

class ITextLoader {
public:
    virtual ~ITextLoader() = default;

    // Reads the table now unless it has one already (the bootstrap needs the texts before the
    // loader's own creation step).
    virtual void EnsureLoaded() = 0;

    virtual LanguageId Language() const = 0;
    // Setting the language it already has does nothing; a different one is stored and
    // announced through LanguageChanged().
    virtual void SetLanguage(LanguageId value) = 0;
    // Raised when the language changes to a different value.
    virtual engine::Event<>& LanguageChanged() = 0;

    // The text of the first row whose key is `key` (exact, case-sensitive), in the current
    // language; "%key%" when no row has that key or its cell in this language is empty.
    virtual std::string GetByKey(std::string_view key) const = 0;
    // Whether some row has that key, whatever its cells hold.
    virtual bool HasKey(std::string_view key) const = 0;
    // The same two by the row's id.
    virtual std::string Get(std::string_view id) const = 0;
    virtual bool Has(std::string_view id) const = 0;

    // An enum value is looked up by its member's name as the key.
    std::string Get(TextId id) const { return GetByKey(EnumName(id)); }
    template <typename E>
    requires std::is_enum_v<E> && requires(E e) {
        { EnumName(e) } -> std::convertible_to<std::string>;
    }
    std::string Get(E value) const { return GetByKey(EnumName(value)); }
};

}  // namespace fw
