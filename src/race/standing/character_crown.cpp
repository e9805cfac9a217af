/*
 * Hides the crown object on enable and remembers that the rider has finished. Both event sources
 * are looked up anew at every enable, and the subscriptions to them last until the disable.
 */
#include "race/standing/character_crown.h"

#include "contracts/ride/i_player.h"
#include "platform/game_object.h"

namespace fw {

void CharacterCrown::OnEnable() {
    leaderController = engine::FindObjectOfType<ILeaderController>();
    if (auto* lc = leaderController.Get())
        subscriptions.Add(lc->ChangeLeaderPosition(), this,
                          &CharacterCrown::LeaderController_ChangeLeaderPosition);
    player = engine::FindObjectOfType<IPlayer>();
    // An unset crown reference is skipped, so the listening to the finish below still starts.
    if (auto* crown = leaderCrown.Get()) crown->SetActive(false);
    if (auto* p = player.Get())
        subscriptions.Add(p->Finish(), this, &CharacterCrown::Player_Finish);
}

void CharacterCrown::OnDisable() {
    subscriptions.Clear();
}

void CharacterCrown::LeaderController_ChangeLeaderPosition(void*, const LeaderPositionArgs&) {}

void CharacterCrown::Player_Finish(void*, const FinishArgs&) {
    isFinished = true;
}

}  // namespace fw
