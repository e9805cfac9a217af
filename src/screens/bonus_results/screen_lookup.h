#pragma once
// How the bonus and store screens reach the other screens: by interface through the screen
// scenario. A screen missing from this build (one another part of the game brings) is named in
// one warning line, then quietly skipped.
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_game.h"
#include "platform/ecs/type_name.h"
#include "platform/log.h"

#include <typeinfo>

namespace fw {

template <typename T>
T* FindScreen(IGame* game) {
    IMenu* menu = game ? game->GetMenu() : nullptr;
    if (!menu) return nullptr;
    if (menu->ContainsController<T>()) return menu->GetController<T>();
    static bool warned = false;
    if (!warned) {
        warned = true;
        engine::Log::Warning("Can't find controller `{}` in Menu Scenario! ",
                             ecs::ShortTypeName(typeid(T)));
    }
    return nullptr;
}

}  // namespace fw
