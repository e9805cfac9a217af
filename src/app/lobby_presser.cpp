/*
 * Plays the lobby by itself, making at most one successful tap per frame and pausing between
 * planned presses. Each LateUpdate goes through the same order: an unfinished tap or an advert
 * stops it, then a special offer, then a tutorial, and only then the lobby's own plan. The plan is
 * a queue drawn up once per showing of the lobby and emptied from the front. Timers run on
 * unscaled time, and one seeded random generator makes the choices.
 */
#include "app/lobby_presser.h"

#include "app/game_menu.h"
#include "contracts/shell/i_wallet.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/time.h"
#include "platform/ui/widget.h"
#include "screens/framework/menu.h"
#include "screens/lobby/lobby_controller.h"
#include "screens/shop/offer_controller.h"
#include "screens/shop/offer_view.h"
#include "shell/bootstrap/game.h"

namespace fw {

LobbyController* LobbyPresser::Lobby() const {
    Menu* menu = GameMenu();
    return menu && menu->ContainsController<LobbyController>()
               ? menu->GetController<LobbyController>()
               : nullptr;
}

bool LobbyPresser::AnswerOffer() {
    Menu* menu = GameMenu();
    if (!menu || !menu->ContainsController<SpecialOfferController>()) return false;
    SpecialOfferView* view = menu->GetController<SpecialOfferController>()->GetView();
    if (!view || !view->gameObject()->activeInHierarchy()) {
        // The look time starts afresh with each offer that comes up.
        offerSeenFor_ = 0.0f;
        return false;
    }
    // A player looks at the offer first; then tries the bicycle (through its advert) about every
    // other time, or turns it down once that button has come up.
    offerSeenFor_ += engine::Time::unscaledDeltaTime();
    if (offerSeenFor_ < kOfferPause) return true;
    // When the claim button can't be pressed, the refusal below is tried in the same frame. If
    // neither press succeeds, the timer keeps its value and both are tried again next frame.
    if (offerClaimNext_ && PressButton(view->btnClaimRef.Get())) {
        // The choice for the next offer is drawn here; the very first one starts as a refusal.
        offerClaimNext_ = random_.value() < kOfferClaimChance;
        offerSeenFor_ = 0.0f;
        ++offerAnswers_;
    } else if (PressButton(view->btnNoThanksRef.Get())) {
        offerClaimNext_ = random_.value() < kOfferClaimChance;
        offerSeenFor_ = 0.0f;
        ++offerAnswers_;
    }
    return true;
}

void LobbyPresser::LateUpdate() {
    if (tapper_.Busy()) return;
    // An advert on screen belongs to the advert presser.
    if (auto* sdk = sdk::PublisherSdk::TryGet())
        if (sdk->Overlay().Current() || sdk->Overlay().IsExitDialogShowing()) return;
    if (AnswerOffer()) return;
    LobbyController* lobby = Lobby();
    if (!lobby) return;
    if (AnswerTutorials(*lobby)) return;
    LobbyView* view = lobby->GetView();
    // A lobby still fading in counts as not shown, so planning and the first pause wait for nearly
    // full opacity.
    const bool shown = view && view->gameObject()->activeInHierarchy() && view->Alpha() >= 0.999f;
    if (!shown) {
        // Forgetting the plan while the lobby is hidden makes its next appearance a new visit with
        // a new plan.
        planned_ = false;
        plan_.clear();
        stuckFor_ = 0.0f;
        return;
    }
    if (!planned_) {
        PlanVisit(*lobby);
        pauseLeft_ = kPressPause;
    }
    pauseLeft_ -= engine::Time::unscaledDeltaTime();
    if (pauseLeft_ > 0.0f) return;
    if (plan_.empty()) {
        // Play was pressed and the lobby stayed: the bicycle shown may not be ridden (locked, its
        // trial used). A player moves on through the carousel and tries again.
        stuckFor_ += engine::Time::unscaledDeltaTime();
        // This count starts only after the pause that followed the play press: 0.8 s and then 2 s,
        // so the next bicycle comes about 2.8 s after play.
        if (stuckFor_ < kRetryAfter) return;
        stuckFor_ = 0.0f;
        engine::Log::Info("[LobbyPresser] the bicycle shown can't be ridden; trying the next one");
        plan_.push_back(Press::Right);
        plan_.push_back(Press::Play);
    } else {
        stuckFor_ = 0.0f;
    }
    // A press that can't be made is dropped and the next is tried in the same frame; the first
    // that succeeds ends the frame and starts a new pause. If play itself fails, the queue is
    // empty and the retry count above takes over.
    while (!plan_.empty()) {
        const Press next = plan_.front();
        plan_.pop_front();
        bool pressed = false;
        switch (next) {
            case Press::Upgrade:
                // Looked up again at the moment of pressing, since the button found while planning
                // may no longer be affordable; null simply counts as not pressed.
                pressed = PressButton(AffordableUpgrade(*lobby));
                if (pressed) ++upgradePresses_;
                break;
            case Press::Right:
                pressed = PressButton(view->btnScrollRight.Get());
                if (pressed) ++arrowPresses_;
                break;
            case Press::Left:
                pressed = PressButton(view->btnScrollLeft.Get());
                if (pressed) ++arrowPresses_;
                break;
            case Press::Play:
                pressed = PressButton(view->btnPlayRef.Get());
                if (pressed) ++playPresses_;
                break;
        }
        if (pressed) {
            pauseLeft_ = kPressPause;
            return;
        }
    }
}

// Returns true while a tutorial is showing, even during its reading time, which keeps the caller
// from pressing lobby buttons underneath. The swipe tutorial goes first if both are up.
bool LobbyPresser::AnswerTutorials(LobbyController& lobby) {
    TutorialView_Swipe* swipe = lobby.SwipeTutorial();
    TutorialView_Upgrade* upgrade = lobby.UpgradeTutorial();
    const bool swipeShowing = swipe && swipe->IsShowing();
    const bool upgradeShowing = upgrade && upgrade->IsShowing();
    if (!swipeShowing && !upgradeShowing) {
        tutorialSeenFor_ = 0.0f;
        return false;
    }
    // Read as a player would, then answered.
    tutorialSeenFor_ += engine::Time::unscaledDeltaTime();
    if (tutorialSeenFor_ < kTutorialPause) return true;
    if (swipeShowing) {
        PressButton(swipe->btnClose.Get());
        return true;
    }
    UpgradeButtonView* button = upgrade->BorrowedButton();
    // Closing the tutorial is the fallback when the upgrade button is missing or can't be pressed,
    // and it isn't counted as an upgrade.
    if (!PressButton(button ? button->buttonRef.Get() : nullptr))
        PressButton(upgrade->btnClose.Get());
    else
        ++upgradePresses_;
    return true;
}

void LobbyPresser::PlanVisit(LobbyController& lobby) {
    planned_ = true;
    plan_.clear();
    // The chance is drawn before the button is looked up, so this step uses one random number on
    // every visit. The carousel's draw below happens only when the arrow is visible.
    if (random_.value() < kUpgradeChance && AffordableUpgrade(lobby))
        plan_.push_back(Press::Upgrade);
    // Looks at the next bicycle and comes back to the one it rides.
    LobbyView* view = lobby.GetView();
    const bool arrows =
        view && view->btnScrollRight && view->btnScrollRight->gameObject()->activeInHierarchy();
    if (arrows && random_.value() < kCarouselChance) {
        plan_.push_back(Press::Right);
        plan_.push_back(Press::Left);
    }
    plan_.push_back(Press::Play);
}

UIButtonTrigger* LobbyPresser::AffordableUpgrade(LobbyController& lobby) const {
    LobbyView* view = lobby.GetView();
    UpgradePanelView* panel = view ? view->upgradePanelRef.Get() : nullptr;
    auto* wallet = engine::FindObjectOfType<IWallet>();
    if (!panel || !wallet || !panel->gameObject()->activeInHierarchy()) return nullptr;
    // Takes the first match in the panel's order, not the cheapest, and passes over upgrades that
    // need a rewarded advert. A cost equal to the money still counts as affordable.
    for (const auto& button : panel->Buttons())
        if (button && button->IsEnabled() && !button->RewardedRequired() &&
            button->Cost() <= wallet->Money())
            return button->buttonRef.Get();
    return nullptr;
}

bool LobbyPresser::PressButton(UIButtonTrigger* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || button->IsDisabled()) return false;
    return tapper_.Tap(button->Widget());
}

}  // namespace fw
