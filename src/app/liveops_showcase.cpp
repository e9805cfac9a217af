/*
 * Waits for a level controller to exist, then opens the one screen that the string in what
 * selects, once in the object's life. Update polls for the controller and hands it a ready
 * callback; the callback runs Open, which branches on the string. Two flags stop the polling: one
 * from the moment the callback is handed over, the other once Open has run.
 */
#include "app/liveops_showcase.h"

#include "app/game_menu.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_user_config.h"
#include "liveops/ads/exit_view.h"
#include "liveops/ads/kx_ads_manager.h"
#include "liveops/ads/pause_view.h"
#include "liveops/rate/game_rater.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/sdk/ad_manager.h"
#include "screens/framework/menu.h"
#include "screens/in_game/in_game_controller.h"
#include "shell/bootstrap/game.h"

namespace fw {

bool LiveOpsShowcase::IsKnown(const std::string& name) {
    return name == "rewarded" || name == "interstitial" || name == "pause" || name == "exit" ||
           name == "rate" || name == "settings";
}

void LiveOpsShowcase::Update() {
    if (opened_ || waiting_) return;
    auto* level = engine::FindObjectOfType<ILevelController>();
    if (!level) return;
    // Set along with the registration, so that later frames don't hand over a second callback.
    waiting_ = true;
    // The callback may run after this object is gone, so it holds a checked reference rather than
    // a bare this.
    engine::Ref<LiveOpsShowcase> self(this);
    level->OnReady([self] {
        if (self) self->Open();
    });
}

void LiveOpsShowcase::Open() {
    // Set before the branches: when the wanted screen's object is missing, nothing opens and no
    // later frame tries again.
    opened_ = true;
    auto* ads = KXAdsManager::instance;
    engine::Log::Info("[LiveOpsShowcase] opening {}", what);
    if (what == "rewarded" && ads) {
        ads->showRewarded(IKXAdsManager::revive_video, [](bool granted) {
            engine::Log::Info("[LiveOpsShowcase] reward {}", granted ? "granted" : "not granted");
        });
    } else if (what == "interstitial") {
        // Straight to the platform: the ads manager's own rules keep the first track free.
        sdk::ADManager::OpenAd(IKXAdsManager::level_win);
    } else if (what == "pause" && PauseView::instance) {
        PauseView::instance->Show();
    } else if (what == "exit") {
        if (auto* exit = engine::FindObjectOfType<ExitView>(true)) exit->Show();
    } else if (what == "rate") {
        GameRater::ShowRaterPopup();
    } else if (what == "settings") {
        OpenSettings();
    }
}

void LiveOpsShowcase::OpenSettings() {
    Menu* menu = GameMenu();
    auto* hud = menu ? menu->GetController<InGameController>() : nullptr;
    if (!hud) return;
    // The settings button's own action, on the in-game screen with the player's switches.
    hud->SetUserConfig(engine::FindObjectOfType<IUserConfig>());
    hud->Show();
    if (auto* view = hud->GetView()) view->OpenSettings();
}

}  // namespace fw
