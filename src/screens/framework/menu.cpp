/*
 * Fills the menu with its twelve screen controllers, each made, stored and added to the scenario
 * by Create.
 */
#include "screens/framework/menu.h"

#include "screens/bonus_results/bonus_debreifing_controller.h"
#include "screens/bonus_results/bonus_fail_controller.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/transition_controller.h"
#include "screens/in_game/in_game_controller.h"
#include "screens/lobby/lobby_controller.h"
#include "screens/results/bonus_track_controller.h"
#include "screens/results/debreifing_controller.h"
#include "screens/results/fail_controller.h"
#include "screens/rewards/flying_coins_controller.h"
#include "screens/shop/offer_controller.h"
#include "screens/shop/shop_controller.h"

namespace fw {

// Line order becomes the order of the controller list. Create does not look for duplicates, so a
// second call would add a second set, and ReleaseController would take only the first match.
void Menu::CreateControllers() {
    Create<LoadingController>();
    Create<TransitionController>();
    Create<FlyingCoinsController>();
    Create<LobbyController>();
    Create<DebreifingController>();
    Create<BonusDebreifingController>();
    Create<BonusFailController>();
    Create<BonusTrackController>();
    Create<FailController>();
    Create<InGameController>();
    Create<SpecialOfferController>();
    Create<ShopController>();
}

}  // namespace fw
