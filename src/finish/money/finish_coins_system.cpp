/*
 * Turns the rider's contacts with finish plates, and the finish of a bonus track, into wallet
 * money and announces the new totals. Awake looks up the wallet, the reward counter and the level
 * controller, and OnEnable then hooks scene loads, wallet changes and the rider. Each completed
 * load resets the state of the track, rebuilds the map from rigid body to plate and raises ready.
 * A contact is resolved to its plate through that map. The rider has a subscription set of its
 * own, so it can be replaced without dropping the wallet and scene handlers.
 */
#include "finish/money/finish_coins_system.h"

#include "contracts/finish/i_bonus_bonus_track_reward_counter.h"
#include "contracts/finish/i_finish_plate.h"
#include "contracts/ride/i_player.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "contracts/shell/i_wallet.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"

namespace fw {

void FinishCoinsSystem::Awake() {
    rewardCounter = engine::FindObjectOfType<IBonusBonusTrackRewardCounter>();
    wallet = engine::FindObjectOfType<IWallet>();
    levelController = engine::FindObjectOfType<ILevelController>();
}

void FinishCoinsSystem::OnEnable() {
    sceneManager = engine::FindObjectOfType<ISceneManager>();
    if (auto* sm = sceneManager.Get())
        subscriptions.Add(sm->SceneLoadComplete(), this,
                          &FinishCoinsSystem::SceneManager_SceneLoadComplete);
    if (auto* w = wallet.Get())
        subscriptions.Add(w->ChangeAmount(), this, &FinishCoinsSystem::Wallet_ChangeAmount);
    ListenToPlayer(engine::FindObjectOfType<IPlayer>());
}

void FinishCoinsSystem::OnDisable() {
    subscriptions.Clear();
    ListenToPlayer(nullptr);
}

void FinishCoinsSystem::Start() {
    amount = wallet ? wallet->Money() : 0;
    // Listeners get the opening total through this event, not through amountChange; it is 0
    // without a wallet.
    amountLoad.Invoke(this, FinishCoinsLoadedArgs(amount));
}

void FinishCoinsSystem::ListenToPlayer(IPlayer* value) {
    // A load that finds the rider already hooked in OnEnable keeps its handlers. Null goes on to
    // the clearing below, so enabling again after OnDisable subscribes afresh.
    if (value && player.Get() == value) return;
    playerSubscriptions.Clear();
    player = value;
    if (!value) return;
    playerSubscriptions.Add(value->ContactWithFinishPlate(), this,
                            &FinishCoinsSystem::Player_ContactWithFinishPlate);
    playerSubscriptions.Add(value->Finish(), this, &FinishCoinsSystem::Player_Finish);
}

void FinishCoinsSystem::CollectPlates() {
    finishPlatesAmount.clear();
    // The hidden layouts too: the layout of the level is shown only after Ready.
    for (IFinishPlate* plate : engine::FindObjectsOfType<IFinishPlate>(true))
        if (const physics::Rigidbody* body = plate->Rigidbody()) finishPlatesAmount[body] = plate;
}

// Every track brings its own rider and plates; the system outlives them.
void FinishCoinsSystem::SceneManager_SceneLoadComplete(void*, const SceneLoadArgs& e) {
    amountCurrentLevel = 0;
    isFirstTaked = false;
    CollectPlates();
    ListenToPlayer(engine::FindObjectOfType<IPlayer>());
    // Raised last, once the totals are reset, the plates mapped and the rider hooked, because its
    // handlers may show a layout at once.
    ready.Invoke(this, FinishCoinsSystemReadyArgs(e.LevelId()));
}

void FinishCoinsSystem::Player_ContactWithFinishPlate(void*, const PlayerCollisionArgs& e) {
    if (IsOnlyFirst && isFirstTaked) return;
    const physics::Collider* collider = e.Collider();
    const physics::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    auto it = body ? finishPlatesAmount.find(body) : finishPlatesAmount.end();
    if (it == finishPlatesAmount.end()) return;
    engine::Ref<IFinishPlate> plate = it->second;
    // Taken out before paying, so a second contact with the same body finds nothing even when
    // IsOnlyFirst is off. The plate is copied first, as erasing ends the iterator.
    finishPlatesAmount.erase(it);
    // A plate that no longer exists leaves isFirstTaked unset, so another one can still pay.
    if (!plate) return;
    isFirstTaked = true;
    GetBonusByPlate(*plate);
}

void FinishCoinsSystem::GetBonusByPlate(IFinishPlate& plate) {
    const int paid = plate.Amount();
    const int type = static_cast<int>(plate.Type());
    if (auto* w = wallet.Get()) {
        w->AddMoney(paid);
        // Read back from the wallet instead of added up here. Without a wallet this total stays,
        // but the track total still grows and the events still fire.
        amount = w->Money();
    }
    amountCurrentLevel += paid;
    amountChange.Invoke(this, FinishCoinsSystemArgs(amount));
    amountCurrentLevelChange.Invoke(this, FinishCoinsSystemArgs(amountCurrentLevel));
    claimPlate.Invoke(this, FinishCoinsClaimArgs(amountCurrentLevel, type));
}

void FinishCoinsSystem::Player_Finish(void*, const FinishArgs&) {
    const ILevelController* lc = levelController.Get();
    if (!lc || !lc->IsBonusTrack()) return;
    const IBonusBonusTrackRewardCounter* counter = rewardCounter.Get();
    if (!counter) {
        engine::Log::Error("[FinishCoinsSystem] no bonus reward counter; the bonus track pays 0");
        return;
    }
    // This reward is not counted in amountCurrentLevel and raises none of this class's events;
    // amount follows only when the wallet reports the change.
    if (auto* w = wallet.Get()) w->AddMoney(static_cast<int>(counter->RewardAmount()));
}

void FinishCoinsSystem::Wallet_ChangeAmount(void*, const WalletArgs& e) {
    amount = e.Amount();
}

}  // namespace fw
