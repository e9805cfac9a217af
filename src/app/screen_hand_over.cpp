/*
 * Links the level's events to the result screens when no other part of the game does. Update waits
 * until a level controller and a menu exist and subscribes once; after that Ready leads to
 * HandServices, LevelComplete to Finished and LevelFail to Crashed. Services and menu are looked
 * up anew at each event, so nothing but the connections is kept between them.
 */
#include "app/screen_hand_over.h"

#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/finish/i_finish_plate_container.h"
#include "contracts/race/i_leader_controller.h"
#include "contracts/race/i_rival_knocked_counter.h"
#include "contracts/screens/i_bonus_track_controller.h"
#include "contracts/screens/i_debreifing_controller.h"
#include "contracts/screens/i_fail_controller.h"
#include "contracts/screens/i_in_game_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/screens/i_ui_coordinator.h"
#include "contracts/shell/i_game.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_wallet.h"
#include "platform/game_object.h"

namespace fw {

// Null while there is no game object or it has no menu yet; the callers check for it.
IMenu* ScreenHandOver::Menu() const {
    auto* game = engine::FindObjectOfType<IGame>();
    return game ? game->GetMenu() : nullptr;
}

void ScreenHandOver::Update() {
    if (subscribed) return;
    auto* level = engine::FindObjectOfType<ILevelController>();
    if (!level || !Menu()) return;
    // Set before subscribing and not cleared again, so the handlers are connected a single time.
    subscribed = true;
    Subscribe(*level);
}

void ScreenHandOver::OnDestroy() {
    connections.clear();
    rewardConnection = engine::ScopedConnection();
}

void ScreenHandOver::Subscribe(ILevelController& level) {
    connections.push_back(level.Ready().Add([this](void*) { HandServices(); }));
    connections.push_back(
        level.LevelComplete().Add([this](void*, const LevelArgs&) { Finished(); }));
    connections.push_back(
        level.LevelFail().Add([this](void*, const LevelFailArgs&) { Crashed(); }));
}

void ScreenHandOver::HandServices() {
    // Comes before the early returns, so the last race's reward connection ends at each Ready,
    // even when the coordinator takes over.
    rewardConnection = engine::ScopedConnection();
    // The coordinator hands the services itself.
    if (engine::FindObjectOfType<IUICoordinator>()) return;
    IMenu* menu = Menu();
    if (!menu) return;
    auto* level = engine::FindObjectOfType<ILevelController>();
    auto* scenes = engine::FindObjectOfType<ISceneManager>();
    auto* play = engine::FindObjectOfType<IPlayController>();
    auto* wallet = engine::FindObjectOfType<IWallet>();
    auto* coins = engine::FindObjectOfType<IFinishCoinsSystem>();
    auto* counter = engine::FindObjectOfType<IBonusTrackCounter>();
    auto* plates = engine::FindObjectOfType<IFinishPlateContainer>();
    // A screen the menu lacks is skipped, and a service that was not found is passed on as null.
    if (auto* win = menu->GetController<IDebreifingController>()) {
        win->SetWallet(wallet);
        win->SetFinishCoinsSystem(coins);
    }
    if (auto* fail = menu->GetController<IFailController>()) {
        fail->SetLevelController(level);
        fail->SetSceneManager(scenes);
        fail->SetPlayController(play);
        fail->SetFinishPlateContainer(plates);
    }
    if (auto* progress = menu->GetController<IBonusTrackController>()) {
        progress->SetLevelController(level);
        progress->SetBonusTrackCounter(counter);
        progress->SetSceneManager(scenes);
    }
}

void ScreenHandOver::Finished() {
    IMenu* menu = Menu();
    // The in-game screen hands over itself.
    if (!menu || menu->ContainsController<IInGameController>()) return;
    auto* level = engine::FindObjectOfType<ILevelController>();
    // A bonus track never reaches the win screen: the return applies even when there is no
    // progress screen to show.
    if (level && level->IsBonusTrack()) {
        if (auto* progress = menu->GetController<IBonusTrackController>()) progress->Show();
        return;
    }
    auto* win = menu->GetController<IDebreifingController>();
    if (!win) return;
    auto* leader = engine::FindObjectOfType<ILeaderController>();
    auto* knocked = engine::FindObjectOfType<IRivalKnockedCounter>();
    // Without the services the screen gets track 0, first place and no knock-offs.
    win->SetTrack(level ? level->CurrentLevelId() : 0)
        .SetPlace(leader ? leader->CurrentPosition() : 1)
        .SetKnocks(knocked ? knocked->Counter() : 0);
    // Connected before Show, so a change of the amount during opening reaches the screen too. The
    // handler holds a plain pointer to the win screen, which therefore has to live as long as the
    // connection: until the next Ready, the next finish that connects anew, or OnDestroy.
    if (auto* coins = engine::FindObjectOfType<IFinishCoinsSystem>())
        rewardConnection = coins->AmountCurrentLevelChange().Add(
            [win](void*, const FinishCoinsSystemArgs& e) { win->SetReward(e.Value()); });
    win->Show();
}

void ScreenHandOver::Crashed() {
    IMenu* menu = Menu();
    // Stands down under the same condition as Finished, so that the in-game screen and this code
    // don't both open a result.
    if (!menu || menu->ContainsController<IInGameController>()) return;
    auto* level = engine::FindObjectOfType<ILevelController>();
    if (auto* fail = menu->GetController<IFailController>()) {
        fail->SetTrack(level ? level->CurrentLevelId() : 0);
        fail->Show();
    }
}

}  // namespace fw
