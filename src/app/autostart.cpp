#include "app/autostart.h"

#include "app/game_menu.h"
#include "contracts/screens/i_lobby_controller.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/menu.h"
#include "shell/bootstrap/game.h"

namespace fw {

void Autostart::Update() {
    if (ready_ && !started_ && engine::Application::Current().fixedStepCount() > readyAtStep_ + 1) {
        ShowTrack();
        if (engine::Time::time() - shownAt_ >= startDelay) Begin();
    }
    if (subscribed_) return;
    // The level controller arrives with the main scene; wait for it.
    if (!engine::FindObjectOfType<ILevelController>()) return;
    subscribed_ = true;
    WaitForReady();
}

void Autostart::WaitForReady() {
    auto* level = engine::FindObjectOfType<ILevelController>();
    if (!level) return;
    engine::Ref<Autostart> self(this);
    level->OnReady([self] {
        if (!self) return;
        self->ready_ = true;
        self->readyAtStep_ = engine::Application::Current().fixedStepCount();
    });
}

void Autostart::ShowTrack() {
    if (shown_) return;
    shown_ = true;
    shownAt_ = engine::Time::time();
    if (Menu* menu = GameMenu())
        if (auto* cover = menu->GetController<LoadingController>()) cover->Hide();
}

void Autostart::Begin() {
    if (started_) return;
    started_ = true;
    engine::Log::Info("Autostart: the track is ready; starting the ride");
    // Through the lobby's play action, so the race starts as a press of play starts it (the
    // level start reported, the in-game display switched to the race).
    Menu* menu = GameMenu();
    if (menu && menu->ContainsController<ILobbyController>()) {
        menu->GetController<ILobbyController>()->TryPlay();
        return;
    }
    if (auto* play = engine::FindObjectOfType<IPlayController>()) {
        // As the lobby's play button: a locked bicycle starts no race.
        if (!play->TryPlay())
            engine::Log::Warning("Autostart: the current bicycle is locked; no ride");
    } else {
        engine::Log::Error("Autostart: no play controller in the loaded scenes");
    }
}

}  // namespace fw
