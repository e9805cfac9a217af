/*
 * Sets one static flag when executed; the decision itself keeps no state.
 */
#include "liveops/config/interstitials_at_first_track_enabled_decision.h"

#include "contracts/shell/i_user_config.h"

namespace fw {

void InterstitialsAtFirstTrackEnabledDecision::Execute() {
    IUserConfig::IsInterstitialShowingAtFirstTrack = true;
}

}  // namespace fw
