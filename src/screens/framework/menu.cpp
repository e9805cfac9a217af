#include "screens/framework/menu.h"

#include "screens/framework/loading_controller.h"
#include "screens/framework/transition_controller.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/lobby/lobby_controller.h"

namespace fw {

void Menu::CreateControllers() {
    Create<LoadingController>();
    Create<TransitionController>();
    Create<LobbyController>();
    Create<InGameController>();
}

}  // namespace fw
