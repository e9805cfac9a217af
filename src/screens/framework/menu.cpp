#include "screens/framework/menu.h"

#include "screens/bonus_results/bonus_debreifing_controller.h"
#include "screens/bonus_results/bonus_fail_controller.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/transition_controller.h"
#include "screens/shop/shop_controller.h"
#include "screens/shop/special_offer_controller.h"

namespace fw {

void Menu::CreateControllers() {
    Create<LoadingController>();
    Create<TransitionController>();
    Create<BonusDebreifingController>();
    Create<BonusFailController>();
    Create<SpecialOfferController>();
    Create<ShopController>();
}

}  // namespace fw
