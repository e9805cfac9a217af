#pragma once
// The steering tutorial: one second after the first press of play on level 1 it all but stops
// the game's time and shows a hand swiping left and right until the player closes it, once per
// installation. Its tip picture (the layout's ITutorial) shows the drag while the hand swipes
// right and the turn while it swings back.
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/tween/tween.h"
#include "screens/lobby/tutorial_view_base.h"

namespace fw {

class ILevelController;
class ITutorial;

class TutorialView_Swipe : public TutorialViewBase {
public:
    static constexpr const char* keyHasShownSwipeTuTorial = "HasShownSwipeTuTorial";
    // The game's time scale while the tutorial shows.
    static constexpr float kPausedTimeScale = 0.00001f;
    static constexpr float kDelay = 1.0f;  // s of game time after the press of play
    static constexpr float kHandFromX = -90.0f;
    static constexpr float kHandToX = 180.0f;
    static constexpr float kHandDuration = 0.5f;  // s, one way

    engine::Ref<engine::Transform> handTrans;
    engine::Ref<ITutorial> tutorial;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    bool IsWaiting() const { return waiting; }

protected:
    void CloseButton_Down() override;

private:
    void LobbyView_OnTryNow(void* sender);
    void Show();
    void Hide();
    // Swaps the tip picture when the hand turns.
    void FollowHand();

    engine::Ref<ILevelController> levelController;
    tween::Tween loop;
    bool waiting = false;
    float waitedFor = 0.0f;
    engine::Connection tryNowConnection;
    // The hand's last x and the way it went (1 right, -1 back, 0 not yet seen).
    float lastHandX = 0.0f;
    int handWay = 0;
};

}  // namespace fw
