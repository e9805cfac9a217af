/*
 * Finds the main scene's IGame again on each call and asks it for its menu. No game and a game
 * without a menu give the same error line and null.
 */
#include "debug/menu_access.h"

#include "contracts/shell/i_game.h"
#include "platform/game_object.h"

namespace fw {

IMenu* MenuAccess::Menu(std::string_view command) {
    auto* game = engine::FindObjectOfType<IGame>();
    IMenu* menu = game ? game->GetMenu() : nullptr;
    if (!menu)
        engine::Log::Error("[DebugConsole] {}: the main scene and its screens are not up", command);
    return menu;
}

}  // namespace fw
