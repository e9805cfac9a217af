#pragma once
// Measures every ride's net progress towards the finish line along +z and turns it into a reward
// (one coin a metre by default, never below 0). Only bonus tracks pay it, at their finish; the
// counting stops once the rider is past the finish line. Lives in the main scene and listens to
// the rider and the restore of each loaded track.
#include "contracts/finish/i_bonus_bonus_track_reward_counter.h"
#include "contracts/ride/finish_args.h"
#include "contracts/shell/scene_load_args.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

class IPlayer;
class IPlayerSystem;
class ISceneManager;

class BonusBonusTrackRewardCounter : public engine::Behaviour,
                                     public IBonusBonusTrackRewardCounter {
public:
    static constexpr float kMaxDistance = 100000.0f;  // m

    // Scene data: reward per metre, and the factors for forward and backward movement.
    float rewardRatioPerUnit = 1.0f;
    float rewardPositiveRatio = 1.0f;
    float rewardNegativeRatio = 1.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Event<BonusTrackRewardCounterArgs>& UpdateValues() override { return updateValues; }
    float Distance() const override;
    float RewardAmount() const override { return rewardAmount; }
    float FullDistance() const override { return levelDistance; }
    bool IsPlayerFinished() const { return isPlayerFinished; }

    // The start of a ride: from the rider's centre now, to the loaded track's finish line.
    void ResetCounter();

private:
    void ListenToTrack();
    void Player_Finish(void* sender, const FinishArgs& e);
    void PlayerSystem_RestoreComplete(void* sender);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);

    float rewardAmount = 0.0f;
    float levelDistance = 0.0f;
    engine::Ref<engine::Transform> finishZone;
    engine::Vector3 playerStartPosition{0.0f};
    engine::Vector3 playerCurrentPosition{0.0f};
    bool isPlayingStarted = false;
    bool isPlayerFinished = false;
    engine::Event<BonusTrackRewardCounterArgs> updateValues;

    engine::Ref<IPlayer> player;
    engine::Ref<IPlayerSystem> playerSystem;
    engine::Ref<ISceneManager> sceneManager;
    engine::Subscriptions subscriptions;
    engine::Subscriptions trackSubscriptions;
};

}  // namespace fw
