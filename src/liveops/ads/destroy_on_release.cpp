/*
 * Destroys its own object at start unless an ads manager exists and reports a test build.
 */
#include "liveops/ads/destroy_on_release.h"

#include "liveops/ads/kx_ads_manager.h"
#include "platform/game_object.h"

namespace fw {

void DestroyOnRelease::Start() {
    auto* ads = KXAdsManager::instance;
    if (!ads || !ads->IsTest()) engine::Object::Destroy(gameObject());
}

}  // namespace fw
