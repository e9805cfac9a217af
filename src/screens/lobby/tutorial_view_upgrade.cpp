/*
 * Teaches the first upgrade by borrowing a button from the upgrade panel. The panel's show event
 * supplies the button and starts the tutorial; Update then moves it under this view's own root,
 * raises its widget depths and drives the hand animation. Hide gives the button back with its old
 * parent and depths, and a successful upgrade stores the key that keeps the tutorial from starting
 * again. Show resets the timer and flags that Update reads.
 */
#include "screens/lobby/tutorial_view_upgrade.h"

#include "contracts/shell/i_level_controller.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "platform/time.h"
#include "platform/ui/view_layout.h"
#include "screens/lobby/lobby_controller.h"
#include "screens/lobby/upgrade_panel_view.h"

namespace fw {

namespace {

// The lifted button sits this far above everything else while the tutorial shows.
constexpr int kLiftedDepth = 2000;
constexpr float kLiftAfter = 0.5f;     // s
constexpr float kRefreshAfter = 1.0f;  // s
constexpr float kPause = 0.5f;         // s

// Values of t outside 0 to 1 overshoot: from -30 to 0, t = 0.5 gives -15 and t = 1.2 gives 6.
engine::Vector3 Unclamped(engine::Vector3 from, engine::Vector3 to, float t) {
    return from + (to - from) * t;
}

// Leaves the object active even if it was inactive before.
void Refresh(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    go->SetActive(true);
}

}  // namespace

engine::Event<>& TutorialView_Upgrade::OnShow() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& TutorialView_Upgrade::OnHide() {
    static engine::Event<> event;
    return event;
}

void TutorialView_Upgrade::Awake() {
    TutorialViewBase::Awake();
    if (const auto* layout = GetComponent<ui::ViewLayout>()) {
        if (layout->Contains("UpgradeButtonRoot"))
            upgradeButtonRoot = layout->FindObject("UpgradeButtonRoot")->transform();
        if (layout->Contains("Hand")) handRef = layout->Find<ui::Sprite>("Hand");
        if (layout->Contains("Wave")) waveRef = layout->Find<ui::Sprite>("Wave");
    }
    showConnection =
        UpgradePanelView::OnShow().Add(this, &TutorialView_Upgrade::UpgradePanelView_OnShow);
    successConnection = LobbyController::OnUpgradeSuccess().Add(
        this, &TutorialView_Upgrade::LobbyController_OnUpgradeSuccess);
    auto* hand = handRef ? handRef->transform() : nullptr;
    auto* wave = waveRef.Get();
    // With the default durations the steps take 0.5 s to turn from -30 to 0 degrees, 0.25 s to
    // turn back while the wave shrinks and fades, and 0.5 s at rest, 1.25 s in all.
    tm.Add(speedUpDuration, [this, hand](float p) {
        if (hand)
            hand->SetLocalEulerAngles(
                Unclamped(fromRotation, toRotation, rotationCurve.Evaluate(p)));
    });
    tm.Add(speedDownDuration, [this, hand, wave](float p) {
        const float r = rotationCurve.Evaluate(p);
        if (hand) hand->SetLocalEulerAngles(Unclamped(toRotation, fromRotation, r));
        if (wave) {
            const float w = 1.0f - waveCurve.Evaluate(p);
            wave->transform()->SetLocalScale({w, w, w});
            wave->SetAlpha(w);
        }
    });
    tm.Add(kPause, nullptr);
}

void TutorialView_Upgrade::Start() {
    Hide();
}

void TutorialView_Upgrade::OnDestroy() {
    showConnection.Disconnect();
    successConnection.Disconnect();
    engine::Time::SetTimeScale(1.0f);
    TutorialViewBase::OnDestroy();
}

void TutorialView_Upgrade::UpgradePanelView_OnShow(void*, UpgradeButtonView* const& button) {
    if (!button || engine::PlayerPrefs::HasKey(keyHasShowTuTorial)) return;
    if (!levelController) levelController = engine::FindObjectOfType<ILevelController>();
    const auto* level = levelController.Get();
    if (!level) return;
    // A bonus track counts by its own id, so bonus track 1 qualifies whatever the level id is;
    // otherwise only level 2 does.
    const bool due =
        level->IsBonusTrack() ? level->BonusTrackId() == 1 : level->CurrentLevelId() == 2;
    if (!due) return;
    upgradeButtonView = button;
    // A disabled button is drawn at alpha 0.65; this makes it fully opaque until its next redraw.
    button->SetAlpha(1.0f);
    uiWidget = button->buttonRef ? button->buttonRef->Widget() : nullptr;
    Show();
}

void TutorialView_Upgrade::LobbyController_OnUpgradeSuccess(void*) {
    // Nothing here asks whether the tutorial is showing, so an upgrade bought earlier also stores
    // the key and rules the tutorial out.
    if (engine::PlayerPrefs::HasKey(keyHasShowTuTorial)) return;
    engine::PlayerPrefs::SetInt(keyHasShowTuTorial, 1);
    engine::PlayerPrefs::Save();
    OnHide().Invoke(this);
    Hide();
}

void TutorialView_Upgrade::Show() {
    ShowTutorial();
    // The hand taps where the button is.
    if (auto* button = upgradeButtonView.Get(); button && handRef)
        if (auto* handRoot = handRef->transform()->parent())
            handRoot->SetPosition(button->transform()->position());
    isLifted = isRefreshed = false;
    shownFor = 0.0f;
    tm.Start();
    OnShow().Invoke(this);
}

void TutorialView_Upgrade::Hide() {
    HideTutorial();
    ReturnButton();
    tm.Stop();
}

void TutorialView_Upgrade::ReturnButton() {
    // Start, or a success before the lift, also comes here with nothing to give back.
    if (!isLifted) return;
    isLifted = false;
    if (auto* button = upgradeButtonView.Get()) {
        button->transform()->SetParent(buttonParent.Get(), true);
        if (uiWidget) uiWidget->SetDepth(buttonDepth);
        for (auto& [w, depth] : liftedWidgets)
            if (w) w->SetDepth(depth);
        liftedWidgets.clear();
        Refresh(button->gameObject());
    }
}

void TutorialView_Upgrade::Update() {
    if (!IsShowing()) return;
    const float dt = engine::Time::deltaTime();
    shownFor += dt;
    auto* button = upgradeButtonView.Get();
    // Lifting waits until both the button and the root exist, and isLifted lets it happen once per
    // showing.
    if (!isLifted && shownFor >= kLiftAfter && button && upgradeButtonRoot) {
        isLifted = true;
        buttonParent = button->transform()->parent();
        button->transform()->SetParent(upgradeButtonRoot.Get(), true);
        if (uiWidget) {
            buttonDepth = uiWidget->Depth();
            uiWidget->SetDepth(buttonDepth + kLiftedDepth);
            uiWidget->gameObject()->VisitHierarchy(true, [this](engine::GameObject& go) {
                auto* w = go.GetComponent<ui::Widget>();
                // The main widget's depth is saved separately. Without this test a depth of 5, by
                // now 2005, would be saved as 2005 and lifted again to 4005.
                if (w && w != uiWidget.Get()) {
                    liftedWidgets.emplace_back(w, w->Depth());
                    w->SetDepth(w->Depth() + kLiftedDepth);
                }
                return true;
            });
        }
    }
    if (!isRefreshed && shownFor >= kRefreshAfter && button) {
        isRefreshed = true;
        Refresh(button->gameObject());
    }
    tm.Advance(dt);
}

}  // namespace fw
