#include "app/autostart.h"

#include "contracts/finish/i_bonus_bonus_track_reward_counter.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/race/i_leader_controller.h"
#include "contracts/race/i_player_system.h"
#include "contracts/race/i_rival_knocked_counter.h"
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_user_config.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/time.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/menu.h"
#include "screens/in_game/in_game_controller.h"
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
    // The pause panel's restart reloads the track without the lobby that would start it again.
    connections_.push_back(level->LevelRestart().Add([this](void*, const LevelArgs&) {
        if (!started_) return;
        ended_ = RideEnd::None;
        ready_ = started_ = shown_ = false;
        WaitForReady();
    }));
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
        if (play->TryPlay())
            ShowRaceHud();
        else
            engine::Log::Warning("Autostart: the current bicycle is locked; no ride");
    } else {
        engine::Log::Error("Autostart: no play controller in the loaded scenes");
    }
}

void Autostart::ShowRaceHud() {
    auto* game = engine::FindObjectOfType<Game>();
    auto* menu = game && game->Engine() ? game->Engine()->GetScenario<Menu>() : nullptr;
    auto* hud = menu ? menu->GetController<InGameController>() : nullptr;
    auto* level = engine::FindObjectOfType<ILevelController>();
    if (!hud || !level) return;
    // The services as the screen coordinator hands them over; the rider and its rig are the
    // loaded track's.
    hud->SetUserConfig(engine::FindObjectOfType<IUserConfig>());
    hud->SetLeaderController(engine::FindObjectOfType<ILeaderController>());
    hud->SetFinishCoinsSystem(engine::FindObjectOfType<IFinishCoinsSystem>());
    hud->SetPlayer(engine::FindObjectOfType<IPlayer>());
    hud->SetLevelController(level);
    hud->SetSceneManager(engine::FindObjectOfType<ISceneManager>());
    hud->SetRivalKnockedCounter(engine::FindObjectOfType<IRivalKnockedCounter>());
    hud->SetPlayerSystem(engine::FindObjectOfType<IPlayerSystem>());
    hud->SetBonusBonusTrackRewardCounter(engine::FindObjectOfType<IBonusBonusTrackRewardCounter>());
    // The elements of a race, as the lobby's play button shows them.
    const bool bonus = level->IsBonusTrack();
    hud->HideAllElements().SetTrack(bonus ? level->BonusTrackId() : level->CurrentLevelId(), bonus);
    if (bonus)
        hud->ShowSpeedometer(true).ShowDistance(true).ShowBonusReward(true).ShowRestartButton(true);
    else
        hud->ShowPlace(true).ShowRestartButton(true).ShowSpeedometer(true);
    // The lobby's track label stays over the race here, so the track can be told at a glance.
    hud->ShowTrack(true).Show();
}

}  // namespace fw
