#include "app/results_showcase.h"

#include "app/game_menu.h"
#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/menu.h"
#include "screens/results/bonus_track_controller.h"
#include "screens/results/debreifing_controller.h"
#include "screens/results/fail_controller.h"
#include "shell/bootstrap/game.h"

#include <algorithm>

namespace fw {

bool ResultsShowcase::IsKnown(const std::string& name) {
    return name == "win" || name == "coins" || name == "fail" || name == "progress";
}

void ResultsShowcase::Update() {
    if (opened_ || !wait_.Poll()) return;
    opened_ = true;
    Open();
}

void ResultsShowcase::Open() {
    Menu* menu = GameMenu();
    if (!menu) return;
    if (auto* cover = menu->GetController<LoadingController>()) cover->Hide();
    // A result screen follows a race, never the lobby: the lobby the first track opened goes,
    // so its buttons can't be reached around the result screen's panels.
    if (auto* lobby = menu->GetController<ILobbyController>(); lobby && lobby->IsActive())
        lobby->Hide();
    if (what == "win" || what == "coins") {
        auto* win = menu->GetController<DebreifingController>();
        if (!win) return;
        win->SetTrack(12).SetPlace(2).SetKnocks(7);
        win->Show();
        win->SetReward(1250);
        if (what == "coins") win->ShowCoinAnimation(nullptr);
    } else if (what == "fail") {
        if (auto* fail = menu->GetController<FailController>()) fail->SetTrack(7).Show();
    } else if (what == "progress") {
        auto* progress = menu->GetController<BonusTrackController>();
        if (!progress) return;
        progress->SetLevelController(engine::FindObjectOfType<ILevelController>());
        progress->SetBonusTrackCounter(engine::FindObjectOfType<IBonusTrackCounter>());
        progress->SetSceneManager(engine::FindObjectOfType<ISceneManager>());
        progress->ShowView();
        // The bar fills from a fifth below the stored progress, as after a won track.
        auto* counter = engine::FindObjectOfType<IBonusTrackCounter>();
        if (counter) progress->SetProgress(std::max(0.0f, counter->Progress01() - 0.2f));
    }
}

}  // namespace fw
