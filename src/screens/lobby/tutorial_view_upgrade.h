#pragma once
// The first-upgrade tutorial: on level 2 (or the first bonus track) of a player who has not
// bought an upgrade through it yet, it lifts the top-speed button above a blocking overlay and
// taps at it with a hand until the first upgrade is bought, which marks it done for good. The
// close button hides it without marking it done.
#include "platform/event.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/transform.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/sprite.h"
#include "screens/lobby/hand_hint_sequence.h"
#include "screens/lobby/tutorial_view_base.h"
#include "screens/lobby/upgrade_button_view.h"

#include <utility>
#include <vector>

namespace fw {

class ILevelController;

class TutorialView_Upgrade : public TutorialViewBase {
public:
    static constexpr const char* keyHasShowTuTorial = "HasShowTuTorial";
    // Raised when the tutorial shows (the lobby hides its own hand) and hides.
    static engine::Event<>& OnShow();
    static engine::Event<>& OnHide();

    engine::Ref<engine::Transform> upgradeButtonRoot;
    engine::Ref<ui::Sprite> handRef;
    engine::Ref<ui::Sprite> waveRef;
    engine::Vector3 fromRotation{0.0f, 0.0f, -30.0f};
    engine::Vector3 toRotation{0.0f, 0.0f, 0.0f};
    tween::AnimationCurve rotationCurve = tween::AnimationCurve::EaseInOut(0, 0, 1, 1);
    tween::AnimationCurve waveCurve = tween::AnimationCurve::EaseInOut(0, 0, 1, 1);
    float speedUpDuration = 0.5f;     // s
    float speedDownDuration = 0.25f;  // s

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    UpgradeButtonView* BorrowedButton() const { return upgradeButtonView.Get(); }

private:
    void UpgradePanelView_OnShow(void* sender, UpgradeButtonView* const& button);
    void LobbyController_OnUpgradeSuccess(void* sender);
    void Show();
    void Hide();
    void ReturnButton();

    engine::Ref<ILevelController> levelController;
    engine::Ref<UpgradeButtonView> upgradeButtonView;
    engine::Ref<ui::Widget> uiWidget;
    engine::Ref<engine::Transform> buttonParent;
    int buttonDepth = 0;
    // The widgets on the button (its caption, icon, cost) are lifted with it.
    std::vector<std::pair<engine::Ref<ui::Widget>, int>> liftedWidgets;
    bool isLifted = false;
    bool isRefreshed = false;
    float shownFor = 0.0f;  // s since the tutorial showed
    HandHintSequence tm;
    engine::Connection showConnection;
    engine::Connection successConnection;
};

}  // namespace fw
