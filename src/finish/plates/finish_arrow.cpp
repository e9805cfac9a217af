/*
 * Turns its transform toward a target point every frame and switches a model and a screen marker
 * with the course of the ride. The start of play shows them; a finish, a death or a completed
 * scene load hides them. The rider and the target are looked up on enabling and again after a
 * load, because either may not exist yet the first time. The turning does not depend on whether
 * the model is shown.
 */
#include "finish/plates/finish_arrow.h"

#include "contracts/finish/i_finish_group.h"
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "platform/game_object.h"
#include "platform/transform.h"

namespace fw {

void FinishArrow::Awake() {
    SetShown(false);
}

void FinishArrow::OnEnable() {
    playController = engine::FindObjectOfType<IPlayController>();
    player = engine::FindObjectOfType<IPlayer>();
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* pc = playController.Get())
        subscriptions.Add(pc->StartPlaying(), this, &FinishArrow::PlayController_StartPlaying);
    if (auto* p = player.Get()) {
        subscriptions.Add(p->Finish(), this, &FinishArrow::Player_Finish);
        subscriptions.Add(p->Die(), this, &FinishArrow::Player_Die);
    }
    if (auto* sm = sceneManager.Get())
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &FinishArrow::SceneManager_SceneLoadComplete);
    // The arrow comes with its track, whose load may have been announced already.
    if (!finishZone)
        if (const auto* group = engine::FindObjectOfType<IFinishGroup>())
            finishZone = group->DestinationArrowTarget();
}

void FinishArrow::OnDisable() {
    // The set also holds rider handlers added after a scene load, so one call drops them all;
    // OnEnable subscribes anew.
    subscriptions.Clear();
}

void FinishArrow::Update() {
    const engine::Transform* target = finishZone.Get();
    if (!target) return;
    const engine::Vector3 from = transform()->position();
    const engine::Vector3 to = target->position() - from;
    // A target closer than 0.001 units gives no usable direction, so the last rotation stays.
    if (engine::Vec3::SqrMagnitude(to) < 1e-6f) return;
    // The height difference is kept in the direction, so the arrow also tilts up or down toward
    // its target.
    transform()->SetRotation(engine::Quat::LookRotation(to, engine::Vec3::up));
}

void FinishArrow::SetShown(bool shown) {
    if (auto* model = arrowModel.Get()) model->SetActive(shown);
    if (auto* marker = screenMarker.Get()) marker->SetActive(shown);
}

void FinishArrow::PlayController_StartPlaying(void*, const LevelArgs&) {
    SetShown(true);
}

void FinishArrow::Player_Finish(void*, const FinishArgs&) {
    SetShown(false);
}

void FinishArrow::Player_Die(void*, const PlayerDieArgs&) {
    SetShown(false);
}

void FinishArrow::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs&) {
    SetShown(false);
    // The arrow comes with its track, whose rider may not have been found while it was built.
    if (!player)
        if (auto* p = engine::FindObjectOfType<IPlayer>()) {
            // Reached only while no rider is held, so one hooked in OnEnable does not get its
            // handlers twice.
            player = p;
            subscriptions.Add(p->Finish(), this, &FinishArrow::Player_Finish);
            subscriptions.Add(p->Die(), this, &FinishArrow::Player_Die);
        }
    // Unlike OnEnable, this replaces a target that is already set; if no group is found, the old
    // one stays.
    if (const auto* group = engine::FindObjectOfType<IFinishGroup>())
        finishZone = group->DestinationArrowTarget();
}

}  // namespace fw
