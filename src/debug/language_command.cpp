/*
 * Offers the languages as a list of names and passes the picked entry to the running game's text
 * loader. A missing game and a game without a text loader end in the same error line.
 */
#include "debug/language_command.h"

#include "contracts/game/language_id.h"
#include "contracts/screens/i_text_loader.h"
#include "contracts/shell/i_game.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace fw {

LanguageCommand::LanguageCommand() : ConsoleCommand(kPath) {
    std::vector<std::string> names;
    // Execute casts the chosen index straight to a LanguageId, so AllLanguageIds must give the ids
    // in numeric order from 0.
    for (LanguageId id : AllLanguageIds()) names.emplace_back(LanguageIdName(id));
    AddField(console::ConsoleField::Choice("languageId", languageId, std::move(names)));
}

void LanguageCommand::Execute() {
    auto* game = engine::FindObjectOfType<IGame>();
    ITextLoader* texts = game ? game->TextLoader() : nullptr;
    if (!texts) {
        engine::Log::Error("[DebugConsole] {}: no text loader in the main scene", kPath);
        return;
    }
    texts->SetLanguage(static_cast<LanguageId>(languageId));
}

}  // namespace fw
