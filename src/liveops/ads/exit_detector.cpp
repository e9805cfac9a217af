#include "liveops/ads/exit_detector.h"

#include "liveops/ads/exit_view.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/sdk/pay_manager.h"

namespace fw {

void ExitDetector::Start() {
    engine::Input::SetMultiTouchEnabled(false);
}

void ExitDetector::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (sdk::PayManager::IsSupportExit()) {
        sdk::PayManager::OpenExitGame();
    } else if (auto* popup = exitPopup.Get()) {
        popup->gameObject()->SetActive(true);
        popup->Show();
    }
}

}  // namespace fw
