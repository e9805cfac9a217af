/*
 * Calls the registration of each component a result layout can name; it has to run before such a
 * layout is built, so that the loader knows the names.
 */
#include "screens/results/result_view_components.h"

#include "screens/results/bonus_track_view.h"
#include "screens/results/debreifing_view.h"
#include "screens/results/fail_view.h"
#include "screens/rewards/flying_coins_view.h"
#include "screens/rewards/increase_counter.h"

namespace fw {

void RegisterResultViewComponents() {
    DebreifingView::RegisterViewComponent();
    FailView::RegisterViewComponent();
    BonusTrackView::RegisterViewComponent();
    FlyingCoinsView::RegisterViewComponent();
    IncreaseCounter::RegisterViewComponent();
}

}  // namespace fw
