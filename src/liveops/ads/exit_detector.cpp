#include "liveops/ads/exit_detector.h"

#include "liveops/ads/exit_view.h"
#include "liveops/ads/kx_ads_manager.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/sdk/pay_manager.h"

namespace fw {

void ExitDetector::Start() {
    engine::Input::SetMultiTouchEnabled(false);
}

void ExitDetector::Update() {
    // The development environment's stand-in for the network: M says whether a video is ready.
    if (KXAdsManager::isEditor && engine::Input::GetKeyDown(engine::KeyCode::M))
        KXAdsManager::isInternetReady = !KXAdsManager::isInternetReady;
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (sdk::PayManager::IsSupportExit()) {
        sdk::PayManager::OpenExitGame();
    } else if (auto* popup = exitPopup.Get()) {
        popup->gameObject()->SetActive(true);
        popup->Show();
    }
}

}  // namespace fw
