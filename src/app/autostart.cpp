#include "app/autostart.h"

#include "contracts/screens/i_debreifing_controller.h"
#include "contracts/screens/i_fail_controller.h"
#include "contracts/screens/i_menu.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/time.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/menu.h"
#include "shell/bootstrap/game.h"

namespace fw {

void Autostart::Update() {
    if (ready_ && !started_ && engine::Application::Current().fixedStepCount() > readyAtStep_ + 1) {
        ShowTrack();
        if (startOnTap ? TappedInPlayArea() : engine::Time::time() - shownAt_ >= startDelay)
            Begin();
    }
    if (ended_ != RideEnd::None && engine::Time::time() - endedAt_ >= kRideAgainDelay &&
        TappedInPlayArea())
        RideAgain();
    if (subscribed_) return;
    // The level controller arrives with the main scene; wait for it.
    auto* level = engine::FindObjectOfType<ILevelController>();
    if (!level) return;
    subscribed_ = true;
    WaitForReady();
    if (resultScreensLeadOn && ResultScreensThere()) {
        // The result screens load the next track (or the same one again); every track that
        // gets ready starts anew, unless a revive has already set the ride going.
        connections_.push_back(level->Ready().Add([this](void*) {
            ready_ = true;
            started_ = shown_ = false;
            readyAtStep_ = engine::Application::Current().fixedStepCount();
        }));
        if (auto* play = engine::FindObjectOfType<IPlayController>())
            connections_.push_back(
                play->StartPlaying().Add([this](void*, const LevelArgs&) { started_ = true; }));
        return;
    }
    if (!startOnTap) return;
    connections_.push_back(level->LevelComplete().Add([this](void*, const LevelArgs&) {
        ended_ = RideEnd::Finished;
        endedAt_ = engine::Time::time();
    }));
    connections_.push_back(level->LevelFail().Add([this](void*, const LevelFailArgs&) {
        ended_ = RideEnd::Crashed;
        endedAt_ = engine::Time::time();
    }));
}

bool Autostart::ResultScreensThere() {
    auto* game = engine::FindObjectOfType<Game>();
    IMenu* menu = game ? game->GetMenu() : nullptr;
    return menu && menu->ContainsController<IDebreifingController>() &&
           menu->ContainsController<IFailController>();
}

void Autostart::OnDestroy() {
    connections_.clear();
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

void Autostart::RideAgain() {
    auto* scenes = engine::FindObjectOfType<ISceneManager>();
    if (!scenes) return;
    const bool crashed = ended_ == RideEnd::Crashed;
    ended_ = RideEnd::None;
    ready_ = started_ = shown_ = false;
    engine::Log::Info("Autostart: {}", crashed ? "riding the track again" : "on to the next track");
    if (crashed)
        scenes->RestartCurrentLevel();
    else
        scenes->LoadNextLevel();
    WaitForReady();
}

bool Autostart::TappedInPlayArea() {
    if (!engine::Input::GetMouseButtonDown(0)) return false;
    // A tap on an advert or the store's dialog belongs to them, not to the ride.
    if (auto* sdk = sdk::PublisherSdk::TryGet())
        if (sdk->Overlay().IsFullScreenShowing() || sdk->Overlay().IsExitDialogShowing())
            return false;
    return engine::Screen::height() - engine::Input::mousePosition().y > kTopBand;
}

void Autostart::ShowTrack() {
    if (shown_) return;
    shown_ = true;
    shownAt_ = engine::Time::time();
    if (auto* game = engine::FindObjectOfType<Game>(); game && game->Engine()) {
        if (auto* menu = game->Engine()->GetScenario<Menu>())
            if (auto* cover = menu->GetController<LoadingController>()) cover->Hide();
    }
}

void Autostart::Begin() {
    if (started_) return;
    started_ = true;
    if (auto* play = engine::FindObjectOfType<IPlayController>()) {
        engine::Log::Info("Autostart: the track is ready; starting the ride");
        // As the lobby's play button: a locked bicycle starts no race.
        if (!play->TryPlay())
            engine::Log::Warning("Autostart: the current bicycle is locked; no ride");
    } else {
        engine::Log::Error("Autostart: no play controller in the loaded scenes");
    }
}

}  // namespace fw
