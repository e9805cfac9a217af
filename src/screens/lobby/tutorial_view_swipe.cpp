/*
 * Runs a one-time tutorial from the play press, through a delay, to a near standstill of game
 * time. The event handler only sets waiting; Update counts the delay, slows time, shows the view
 * and stores the key. A tween made in Start keeps the hand moving even while the view is hidden,
 * and LateUpdate compares its positions to switch the tip picture. Closing or destroying the view
 * sets the time scale back to 1.
 */
#include "screens/lobby/tutorial_view_swipe.h"

#include "contracts/feedback/i_tutorial.h"
#include "contracts/shell/i_level_controller.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/view_layout.h"
#include "screens/lobby/lobby_view.h"

namespace fw {

void TutorialView_Swipe::Awake() {
    TutorialViewBase::Awake();
    if (const auto* layout = GetComponent<ui::ViewLayout>(); layout && layout->Contains("Hand"))
        handTrans = layout->FindObject("Hand")->transform();
    tutorial = GetComponentInChildren<ITutorial>(true);
    tryNowConnection = LobbyView::OnTryNow().Add(this, &TutorialView_Swipe::LobbyView_OnTryNow);
}

void TutorialView_Swipe::Start() {
    Hide();
    auto* hand = handTrans.Get();
    if (!hand) return;
    engine::Ref<engine::Transform> ref(hand);
    engine::Vector3 p = hand->localPosition();
    hand->SetLocalPosition({kHandFromX, p.y, p.z});
    // The hand swipes on while the game's time stands all but still.
    loop = tween::TweenModule::Tweens()
               .To<float>([ref] { return ref ? ref->localPosition().x : 0.0f; },
                          [ref](float x) {
                              // The hand may be destroyed before the tween is killed, so both
                              // callbacks test the Ref.
                              if (!ref) return;
                              engine::Vector3 q = ref->localPosition();
                              ref->SetLocalPosition({x, q.y, q.z});
                          },
                          kHandToX, kHandDuration)
               .SetEase(tween::Ease::Linear)
               .SetLoops(-1, tween::LoopType::Yoyo)
               .SetIgnoreTimeScale()
               .SetTarget(this);
}

void TutorialView_Swipe::OnDestroy() {
    loop.Kill();
    tryNowConnection.Disconnect();
    // The time scale is global and would stay at 0.00001 if the view went away while showing.
    engine::Time::SetTimeScale(1.0f);
    TutorialViewBase::OnDestroy();
}

void TutorialView_Swipe::LobbyView_OnTryNow(void*) {
    if (engine::PlayerPrefs::HasKey(keyHasShownSwipeTuTorial) || waiting || IsShowing()) return;
    if (!levelController) levelController = engine::FindObjectOfType<ILevelController>();
    if (!levelController || levelController->CurrentLevelId() != 1) return;
    waiting = true;
    waitedFor = 0.0f;
}

void TutorialView_Swipe::LateUpdate() {
    // After the frame's tweens: the hand has moved.
    if (IsShowing()) FollowHand();
}

void TutorialView_Swipe::Update() {
    if (!waiting) return;
    waitedFor += engine::Time::deltaTime();
    if (waitedFor < kDelay) return;
    waiting = false;
    engine::Time::SetTimeScale(kPausedTimeScale);
    Show();
    // Stored on showing, not on closing, so quitting with the tutorial open does not bring it
    // back.
    engine::PlayerPrefs::SetInt(keyHasShownSwipeTuTorial, 1);
    engine::PlayerPrefs::Save();
}

void TutorialView_Swipe::FollowHand() {
    if (!handTrans || !tutorial) return;
    const float x = handTrans->localPosition().x;
    // An unmoved hand keeps its last direction, so only a first move or a turn gets past the next
    // test. After Show, handWay is 0: a move from -90 to -36 gives 1 and calls DragEvent, and the
    // first step back gives -1 and calls RotateEvent.
    const int way = x > lastHandX ? 1 : x < lastHandX ? -1 : handWay;
    lastHandX = x;
    if (way == handWay) return;
    handWay = way;
    if (way > 0)
        tutorial->DragEvent();
    else
        tutorial->RotateEvent();
}

void TutorialView_Swipe::CloseButton_Down() {
    Hide();
    engine::Time::SetTimeScale(1.0f);
}

void TutorialView_Swipe::Show() {
    handWay = 0;
    if (handTrans) lastHandX = handTrans->localPosition().x;
    ShowTutorial();
}

void TutorialView_Swipe::Hide() {
    HideTutorial();
}

}  // namespace fw
