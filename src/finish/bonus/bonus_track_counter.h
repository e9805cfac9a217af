#pragma once
#include "contracts/finish/i_bonus_track_counter.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <limits>

namespace fw {

class FinishArgs;
class ILevelController;
class IPlayer;
class ISceneManager;
class SceneLoadArgs;

// Grows a stored progress with every finish; when it is full the next track loaded is the bonus
// track. Finishing (or skipping) the bonus track starts the count again from 0.1.
class BonusTrackCounter : public engine::Behaviour, public IBonusTrackCounter {
public:
    static constexpr const char* keyProgress = "bonusTrackProgress";
    static constexpr const char* keyTrackCompletedId = "bonusTrackCompletedId";
    // The progress a finished or skipped bonus track leaves; the next finish makes it 0.2.
    static constexpr float kProgressAfterBonusTrack = 0.1f;
    // The highest count kept: the level controller numbers the next bonus track one higher.
    static constexpr int kMaxTrackCompletedId = std::numeric_limits<int>::max() - 1;
    // The scene manager and the level controller read the stored progress at their creation.
    static constexpr int kExecutionOrder = -100;

    // Scene data: the step a finish adds to the progress (0 to 1).
    float progressIncreasePerLevelComplete = 0.2f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    float Progress01() const override { return isBonusTrackEnabled ? progress01 : 0.0f; }
    float ProgressAtTrackStart01() const override {
        return isBonusTrackEnabled ? progressAtTrackStart01 : 0.0f;
    }
    int TrackCompletedId() const override { return trackCompletedId; }
    void SetFullProgress() override;
    void SkipBonusTrack() override;
    void SetBonusTrackEnabled(bool isEnabled) override { isBonusTrackEnabled = isEnabled; }

    // The reaction to the rider crossing the finish of any track. The Finish event of the
    // loaded track's rider calls it.
    void HandlePlayerFinish();

private:
    void Load();
    void Save();
    void CountCompleted();
    // Moves the Finish subscription to this rider (null: to none).
    void ListenToPlayer(IPlayer* value);
    void LevelController_Ready(void* sender);
    void SceneManager_SceneLoadComplete(void* sender, const SceneLoadArgs& e);
    void Player_Finish(void* sender, const FinishArgs& e);

    engine::Ref<ILevelController> levelController;
    engine::Ref<ISceneManager> sceneManager;
    engine::Ref<IPlayer> player;
    engine::Subscriptions subscriptions;
    engine::Subscriptions playerSubscriptions;

    // Replaced by the stored value at creation.
    float progress01 = 0.9f;
    float progressAtTrackStart01 = 0.0f;
    int trackCompletedId = 0;
    // Not stored: every start of the game has bonus tracks on until a decision says otherwise.
    bool isBonusTrackEnabled = true;
};

}  // namespace fw
