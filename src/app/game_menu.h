#pragma once
// The running game's screen scenario, for the program's helpers that press or open screens
// (the autopilot's pressers, the showcases, the autostart); null before the bootstrap has made it.
#include "platform/game_object.h"
#include "screens/framework/menu.h"
#include "shell/bootstrap/game.h"

namespace fw {

inline Menu* GameMenu() {
    auto* game = engine::FindObjectOfType<Game>();
    return game && game->Engine() ? game->Engine()->GetScenario<Menu>() : nullptr;
}

}  // namespace fw
