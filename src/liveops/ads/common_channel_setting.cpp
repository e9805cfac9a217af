/*
 * Sets the wallet through the ads manager at start, on one channel only.
 */
#include "liveops/ads/common_channel_setting.h"

#include "liveops/ads/kx_ads_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace fw {

void CommonChannelSetting::Start() {
    auto* ads = KXAdsManager::instance;
    // The manager fills its instance in Awake; with none present the wallet is left as it is.
    if (!ads || !ads->IsCommonChannel()) return;
    if (engine::PlayerPrefs::GetInt(key, 1) != 1) return;
    engine::Log::Info("[CommonChannelSetting] the common channel starts with {} coins",
                      kGrantedCoins);
    ads->SetMoney(kGrantedCoins);
}

}  // namespace fw
