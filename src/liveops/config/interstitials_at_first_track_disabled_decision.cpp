/*
 * Clears one static flag when executed; the decision itself keeps no state.
 */
#include "liveops/config/interstitials_at_first_track_disabled_decision.h"

#include "contracts/shell/i_user_config.h"

namespace fw {

void InterstitialsAtFirstTrackDisabledDecision::Execute() {
    IUserConfig::IsInterstitialShowingAtFirstTrack = false;
}

}  // namespace fw
