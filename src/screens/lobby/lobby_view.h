#pragma once
// The lobby's widgets: the top bar (shop, carousel arrows with their red dot) and the bottom
// bar (upgrade row, lock badge, unlock, try-now and code buttons, the play button) that slide in
// and out with the view, the hint that shows how to ride, and the two tutorial frames. The view
// raises what the player pressed; its controller decides what happens.
#include "contracts/progression/bicycle_unlock.h"
#include "platform/event.h"
#include "platform/game_object.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/framework/ui_element.h"
#include "screens/lobby/hand_hint_sequence.h"
#include "screens/lobby/upgrade_panel_view.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

class IBicyclesDictionary;
class ITapticSelector;
class ITextLoader;

enum class TutorialKind {
    TutorialOnly = 0,
    TutorialAndUpgrades = 1,
};

// One tutorial frame of the lobby and where the hint container sits while it shows.
struct TutorialSettings {
    TutorialKind kind = TutorialKind::TutorialOnly;
    engine::Ref<ui::Label> textRef;
    engine::Ref<engine::GameObject> frameRef;
    engine::Ref<engine::GameObject> backgroundRef;
    engine::Ref<engine::GameObject> extraBgRef;
    engine::Vector2 offset{0.0f, 0.0f};
};

class LobbyView : public UIElement {
public:
    using LobbyViewDelegate = std::function<void()>;
    static constexpr const char* keyButtonsNotifier = "UILobbyButtonsNotifier";
    static constexpr float kSlideDuration = 0.5f;   // s, bars and fade
    static constexpr float kArrowDuration = 0.25f;  // s
    static constexpr float kTryNowDuration = 0.3f;  // s
    static constexpr float kLockDuration = 0.25f;   // s
    static constexpr float kBottomMargin = 20.0f;   // UI units above the bottom edge
    static constexpr float kTopOvershoot = 10.0f;   // UI units past the top edge

    engine::Event<> EventScrollLeft;
    engine::Event<> EventScrollRight;
    engine::Event<> EventTryNow;
    engine::Event<> EventShop;
    engine::Event<> EventRVUnlock;
    engine::Event<> EventExchange;
    engine::Event<> EventPlay;
    // Raised after every press of play.
    static engine::Event<>& OnTryNow();

    engine::Ref<ui::Widget> topRef;
    engine::Ref<ui::Widget> bottomRef;
    engine::Ref<UIButtonTrigger> btnScrollLeft;
    engine::Ref<UIButtonTrigger> btnScrollRight;
    engine::Ref<UIButtonTrigger> btnPlayRef;
    engine::Ref<UIButtonTrigger> btnShop;
    engine::Ref<UIButtonTrigger> btnTryNowRef;
    engine::Ref<UIButtonTrigger> btnExchangeRef;
    engine::Ref<UIButtonTrigger> btnRVUnlockRef;
    engine::Ref<engine::GameObject> ButtonsNotifier;
    engine::Ref<ui::Label> lblTryNowRef;
    engine::Ref<ui::Label> lblRVUnlockRef;
    engine::Ref<ui::Label> lockLabelRef;
    engine::Ref<ui::Widget> tryNowContainerRef;
    engine::Ref<ui::Widget> tutorialContainerRef;
    engine::Ref<engine::GameObject> exchangeContainerRef;
    engine::Ref<engine::GameObject> rvUnlockContainerRef;
    engine::Ref<ui::Widget> lockContainerRef;
    engine::Ref<UpgradePanelView> upgradePanelRef;
    engine::Ref<engine::Transform> speedometerArrowRef;
    engine::Ref<engine::Transform> handRef;
    engine::Ref<ui::Widget> waveRef;
    // The vibration toggle (on the object "TapticToggle"), if the layout has one.
    engine::Ref<ITapticSelector> tapticSelector;

    // The track lock's text, {0} the word for track and {1} its number; the key of the
    // localization table it is read from, and its text when that key is missing.
    std::string lockFormatKey = "LockTrackFormat";
    std::string lockFormat = "{0} {1}";
    float lockYPosition = 0.0f;
    std::vector<TutorialSettings> tutorials;

    engine::Vector3 speedFromRotation{0.0f, 0.0f, 144.0f};
    engine::Vector3 speedToRotation{0.0f, 0.0f, -40.0f};
    engine::Vector3 fromRotation{0.0f, 0.0f, -30.0f};
    engine::Vector3 toRotation{0.0f, 0.0f, 0.0f};
    tween::AnimationCurve rotationCurve{{0.0f, 0.0f, 0.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    tween::AnimationCurve waveCurve{{0.0f, 0.0f, 0.0f, 3.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    float speedUpDuration = 0.5f;     // s
    float speedDownDuration = 0.25f;  // s

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    // Replaces the callback run once when the current show or hide ends.
    void OnComplete(LobbyViewDelegate aCallback) { completeCallback = std::move(aCallback); }
    void Release() {}

    void ShowScrollButtons(bool aValue);
    void ShowShop(bool aVisible);
    void ShowExchangeButton(bool aVisible);
    void ShowRVUnlockButton(const BicycleUnlock& bicycleUnlock, bool aVisible);
    void ShowTryNowButton(bool aVisible);
    void ShowLock(bool aVisible);
    void ShowTutorial(bool aVisible);
    void SetLockValue(const BicycleUnlock& bicycleUnlock);
    void SetTutorial(TutorialKind aKind);
    void ShowHandTutorial();
    void HideHandTutorial();

    bool IsHintRunning() const { return tm.IsRunning(); }
    int HintStep() const { return tm.CurrentStep(); }
    // The lobby's texts; null outside the game (tests of a bare view).
    ITextLoader* Texts() const;

private:
    void AttachButtons();
    void DetachButtons();
    void ResizeScreenHandler_Resized(engine::Vector2 size, float scale);
    void Arrow(engine::Event<>& scroll);
    void ScrollLeft_Click(void*) { Arrow(EventScrollLeft); }
    void ScrollRight_Click(void*) { Arrow(EventScrollRight); }
    void TryNow_Click(void*) { EventTryNow.Invoke(this); }
    void Shop_Click(void*) { EventShop.Invoke(this); }
    void RVUnlock_Click(void*) { EventRVUnlock.Invoke(this); }
    void Exchange_Click(void*) { EventExchange.Invoke(this); }
    void Play_Down(void*);
    void TutorialView_Upgrade_OnShow(void*) { HideHandTutorial(); }
    void TutorialView_Upgrade_OnHide(void*) { ShowHandTutorial(); }
    void RunCompleteCallback();
    void BuildHint();
    IBicyclesDictionary* Dictionary();

    tween::Tween topTween, bottomTween, alphaTween, tryNowScaleTween, tryNowAlphaTween,
        tutorialAlphaTween, lockPositionTween, lockAlphaTween, leftArrowTween, rightArrowTween;
    HandHintSequence tm;
    float time = 0.0f;
    bool isHasHandlers = false;
    bool isHandHidden = false;
    LobbyViewDelegate completeCallback;
    engine::Connection resizeConnection;
    engine::Connection upgradeTutorialShow;
    engine::Connection upgradeTutorialHide;
    engine::Ref<IBicyclesDictionary> bicyclesDictionary;
};

}  // namespace fw
