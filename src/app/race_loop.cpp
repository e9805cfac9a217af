/*
 * Runs a series of races without a player: level and play events set flags, Update turns a ready
 * track into a started race, and LateUpdate presses buttons on whichever result screen is active.
 * A race goes from TrackReady through StartRace to RideEnded. EndRaceLine prints its line later,
 * when the next track is ready or a revive starts playing, so that the wallet and the choices made
 * on the result screens are in it. The flags ready, playing and lineDue keep these steps in order,
 * and counters of earlier choices decide which button comes next.
 */
#include "app/race_loop.h"

#include "app/game_menu.h"
#include "contracts/screens/i_lobby_controller.h"

#include "app/autopilot.h"
#include "app/ride_report.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_wallet.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/sdk/publisher_sdk.h"
#include "platform/time.h"
#include "platform/ui/widget.h"
#include "screens/bonus_results/bonus_debreifing_controller.h"
#include "screens/bonus_results/bonus_debreifing_view.h"
#include "screens/bonus_results/bonus_fail_controller.h"
#include "screens/bonus_results/bonus_fail_view.h"
#include "screens/framework/loading_controller.h"
#include "screens/framework/menu.h"
#include "screens/results/bonus_track_controller.h"
#include "screens/results/debreifing_controller.h"
#include "screens/results/fail_controller.h"
#include "shell/bootstrap/game.h"

#include <fmt/format.h>

#include <iostream>

namespace fw {

namespace {

std::string TrackScene() {
    // Searching backwards from position 0 makes rfind test the prefix alone, so a name with
    // "Track_" further in does not match.
    for (engine::Scene* s : engine::Application::Current().sceneManager().LoadedScenes())
        if (s->name().rfind("Track_", 0) == 0) return s->name();
    return "(none)";
}

// A button a player could press now: on screen, not fading and not disabled.
bool Pressable(UIButtonTrigger* button) {
    // The null test comes first because callers pass the result of Get() or a view's accessor
    // unchecked. A button without a widget also counts as not pressable, since PressWhenRead taps
    // that widget.
    if (!button || button->IsDisabled() || !button->gameObject()->activeInHierarchy()) return false;
    auto* widget = button->gameObject()->GetComponent<ui::Widget>();
    return widget && widget->FinalAlpha() > 0.99f;
}

}  // namespace

void RaceLoop::Update() {
    // Tried again each frame until both controllers exist.
    if (!subscribed) Subscribe();
    // The track's rig resets itself in the first physics step after the load; the race starts
    // once that step has run.
    if (ready && !playing && engine::Application::Current().fixedStepCount() > readyAtStep + 1) {
        // Cleared before the start so that one ready track starts one race. With readyAtStep at
        // 100, the start comes once the count reaches 102.
        ready = false;
        StartRace();
    }
}

// The handlers capture this, so their connections must not outlive the component.
void RaceLoop::OnDestroy() {
    connections.clear();
}

void RaceLoop::Subscribe() {
    auto* level = engine::FindObjectOfType<ILevelController>();
    auto* play = engine::FindObjectOfType<IPlayController>();
    if (!level || !play) return;
    // Set once both controllers are found: an early return above leaves nothing half connected,
    // and no handler is added twice.
    subscribed = true;
    connections.push_back(level->Ready().Add([this](void*) { TrackReady(); }));
    connections.push_back(level->LevelComplete().Add(
        [this](void*, const LevelArgs&) { RideEnded(Outcome::Finished); }));
    connections.push_back(level->LevelFail().Add(
        [this](void*, const LevelFailArgs&) { RideEnded(Outcome::Crashed); }));
    connections.push_back(play->StartPlaying().Add([this](void*, const LevelArgs&) {
        playing = true;
        // A revive's reload is ready too, but its ride is under way already.
        ready = false;
        // A revive rides on without a new track: the crashed race's line is due now.
        if (lineDue) EndRaceLine();
        // Taken after EndRaceLine, which still needs the old starting value. If a race starts at
        // 100 coins and is revived at 130, the crashed part reports 30 and the revived ride counts
        // from 130.
        walletAtStart = Wallet();
    }));
}

// The finished race's line comes first because EndRaceLine raises totals.races, which the limit
// below reads. With races at 3, the third line brings the total to 3 and the program quits here
// instead of starting a fourth race.
void RaceLoop::TrackReady() {
    if (lineDue) EndRaceLine();
    if (races > 0 && totals.races >= races) {
        engine::Application::Current().Quit();
        return;
    }
    ready = true;
    // Update measures its wait for the physics step from this count.
    readyAtStep = engine::Application::Current().fixedStepCount();
}

void RaceLoop::StartRace() {
    // With the lobby there, the lobby presser presses its play button; without it (tests of the
    // result screens alone) the loop does what play does: the cover goes and the race starts on
    // the bicycle in hand.
    Menu* menu = GameMenu();
    // Decides who starts the race: with a lobby, this method sets the skill and the counters and
    // then leaves the start to the play button.
    const bool lobby = menu && menu->ContainsController<ILobbyController>();
    if (menu && !lobby && menu->ContainsController<LoadingController>())
        if (auto* cover = menu->GetController<LoadingController>(); cover && cover->IsActive())
            cover->Hide();
    if (auto* pilot = autopilot.Get()) {
        // A careless ride every few races brings up the fail screen, and on every other bonus
        // track the bonus track's own; the ride after a crash (its restart) is ridden well.
        auto* level = engine::FindObjectOfType<ILevelController>();
        // With carelessEvery at 4, ordinary races with raceIndex 2, 6 and 10 are careless, as 4 /
        // 2 is 2. On bonus tracks bonusRaces alternates, starting with a careless one. It advances
        // only when the tests before it pass, so a bonus ride straight after a crash does not use
        // up a turn.
        const bool bonus = level && level->IsBonusTrack();
        const bool careless =
            outcome != Outcome::Crashed && carelessEvery > 0 &&
            (bonus ? bonusRaces++ % 2 == 0 : raceIndex % carelessEvery == carelessEvery / 2);
        pilot->SetSkill(careless ? carelessSkill : 1.0f);
    }
    // Reset after the careless test above has read the previous race's outcome.
    outcome = Outcome::None;
    ++raceIndex;
    if (lobby) return;
    auto* play = engine::FindObjectOfType<IPlayController>();
    // A refused start is logged and not repeated: ready is already false, so the next attempt
    // waits for another Ready event.
    if (!play || !play->TryPlay()) engine::Log::Warning("RaceLoop: the race could not start");
}

void RaceLoop::RideEnded(Outcome how) {
    // Accepts one end per ride; a second complete or fail event before the next StartPlaying is
    // ignored.
    if (!playing) return;
    playing = false;
    outcome = how;
    lineDue = true;
    choice.clear();
    // Track, level and place are copied now because the line is printed later, when another track
    // may already be loaded.
    trackAtEnd = TrackScene();
    if (auto* level = engine::FindObjectOfType<ILevelController>()) {
        levelAtEnd = level->CurrentLevelId();
        // 0 stands for an ordinary track and leaves the bonus part out of the line.
        bonusAtEnd = level->IsBonusTrack() ? level->BonusTrackId() : 0;
    }
    if (auto* report = engine::FindObjectOfType<RideReport>()) {
        const RideReport::Facts facts = report->Ride();
        placeAtEnd = facts.place;
        knocksAtEnd = facts.knocked;
    }
    // The revive rides on from the crash and should get there.
    if (how == Outcome::Crashed)
        if (auto* pilot = autopilot.Get()) pilot->SetSkill(1.0f);
}

// A revived race passes through here twice, once for the crash and once for the ride after it, and
// so counts as two races in the totals.
void RaceLoop::EndRaceLine() {
    lineDue = false;
    const int wallet = Wallet();
    // Wallet() gives -1 when there is no wallet; a difference taken with that would be
    // meaningless, so the race then counts 0 coins.
    const int won = walletAtStart >= 0 && wallet >= 0 ? wallet - walletAtStart : 0;
    ++totals.races;
    if (outcome == Outcome::Finished) ++totals.finished;
    if (outcome == Outcome::Crashed) ++totals.crashed;
    totals.coinsWon += won;
    totals.wallet = wallet;
    std::cout << fmt::format(
                     "race {}: level {}{}, {}, {}, place {}, knocked {}, coins won {}{}, wallet {}",
                     totals.races, levelAtEnd,
                     bonusAtEnd > 0 ? fmt::format(" (bonus {})", bonusAtEnd) : std::string(),
                     trackAtEnd, outcome == Outcome::Finished ? "finished" : "crashed", placeAtEnd,
                     knocksAtEnd, won, choice.empty() ? "" : " (" + choice + ")", wallet)
              << std::endl;
}

// Outcomes and coins come from EndRaceLine, the choices from PressResultButtons. The "passed"
// figure adds up continues from the bonus fail screen and from the progress screen.
std::string RaceLoop::TotalLine() const {
    return fmt::format(
        "run: {} races ({} finished, {} crashed; {} claimed, {} declined, {} revived, {} "
        "restarted; bonus track {} played, {} filled by advert, {} passed), coins won {}, "
        "wallet {}",
        totals.races, totals.finished, totals.crashed, totals.claims, totals.declines,
        totals.revives, totals.restarts, totals.bonusPlays, totals.bonusFills,
        totals.bonusContinues, totals.coinsWon, totals.wallet);
}

int RaceLoop::Wallet() const {
    auto* wallet = engine::FindObjectOfType<IWallet>();
    return wallet ? wallet->Money() : -1;
}

void RaceLoop::LateUpdate() {
    // A tap in progress has to finish before another button is considered.
    if (tap.Busy()) return;
    // An advert on screen belongs to whoever watches adverts.
    if (auto* sdk = sdk::PublisherSdk::TryGet())
        if (sdk->Overlay().IsFullScreenShowing()) return;
    // With no result screen open the remembered button is dropped, so the reading pause starts
    // afresh on the next screen.
    if (!PressResultButtons()) seenButton = nullptr;
}

// Returns true while a result screen is up, even if nothing was pressed this frame, and false when
// there is none. Choice counters move only after a tap was given, so a branch keeps its turn until
// it has been taken.
bool RaceLoop::PressResultButtons() {
    Menu* menu = GameMenu();
    if (!menu) return false;
    // An answered screen may stay active while it closes; without this test its button could be
    // pressed and counted again.
    if (answered && answered->activeInHierarchy()) return true;
    answered = nullptr;
    // The bonus track's own screens: claim the doubled reward or decline, revive or go on, in
    // turn with the ordinary screens' choices.
    if (auto* bonusWin = menu->ContainsController<BonusDebreifingController>()
                             ? menu->GetController<BonusDebreifingController>()
                             : nullptr;
        bonusWin && bonusWin->IsActive()) {
        BonusDebreifingView* view = bonusWin->GetView();
        // winChoices is shared with the ordinary win screen, so claims and declines alternate
        // across both. If the primary button cannot be pressed, the secondary one is taken; a
        // switch between them restarts the reading pause.
        const bool claim = winChoices % 2 == 0 && Pressable(view->PrimaryButton());
        UIButtonTrigger* button = claim ? view->PrimaryButton() : view->SecondaryButton();
        if (PressWhenRead(button)) {
            choice = claim
                         ? fmt::format("bonus claimed x{}", static_cast<int>(view->CurrentFactor()))
                         : std::string("bonus no thanks");
            answered = view->gameObject();
            ++(claim ? totals.claims : totals.declines);
            ++winChoices;
        }
        return true;
    }
    if (auto* bonusFail = menu->ContainsController<BonusFailController>()
                              ? menu->GetController<BonusFailController>()
                              : nullptr;
        bonusFail && bonusFail->IsActive()) {
        BonusFailView* view = bonusFail->GetView();
        // Even counts revive and odd ones continue; failChoices is shared with the ordinary fail
        // screen below.
        const bool revive = failChoices % 2 == 0 && Pressable(view->PrimaryButton());
        UIButtonTrigger* button = revive ? view->PrimaryButton() : view->SecondaryButton();
        if (PressWhenRead(button)) {
            choice = revive ? "bonus revive" : "bonus continue";
            answered = view->gameObject();
            ++(revive ? totals.revives : totals.bonusContinues);
            ++failChoices;
        }
        return true;
    }
    if (auto* win = menu->ContainsController<DebreifingController>()
                        ? menu->GetController<DebreifingController>()
                        : nullptr;
        win && win->IsActive()) {
        DebreifingView* view = win->GetView();
        // Claims go in turn at each of the multiplier's steps; every other win declines.
        const bool claim = winChoices % 2 == 0;
        // The claim waits until the counter is at or below a limit that changes with each claim
        // turn: winChoices 0, 2, 4 and 6 give 5, 4, 3 and 2, and 8 gives 5 again. Until then
        // neither button is pressed. The reading pause runs on top, so the value claimed can be
        // below the limit.
        if (claim && Pressable(view->claimButton.Get()) && view->counter &&
            view->counter->Value() <= 5 - (winChoices / 2) % 4) {
            if (PressWhenRead(view->claimButton.Get())) {
                choice = fmt::format("claimed x{}", view->counter->Value());
                answered = view->gameObject();
                ++totals.claims;
                ++winChoices;
            }
            return true;
        }
        // Taken on odd turns, and on a claim turn whose claim button cannot be pressed at the
        // moment.
        if ((!claim || !Pressable(view->claimButton.Get())) &&
            PressWhenRead(view->noThanksButton.Get())) {
            choice = "no thanks";
            answered = view->gameObject();
            ++totals.declines;
            ++winChoices;
        }
        return true;
    }
    if (auto* fail = menu->ContainsController<FailController>()
                         ? menu->GetController<FailController>()
                         : nullptr;
        fail && fail->IsActive()) {
        FailView* view = fail->GetView();
        const bool revive = failChoices % 2 == 0;
        if (revive && Pressable(view->reviveButton.Get())) {
            if (PressWhenRead(view->reviveButton.Get())) {
                choice = "revive";
                answered = view->gameObject();
                ++totals.revives;
                ++failChoices;
            }
            return true;
        }
        // Restart serves the odd turns and also stands in when the revive button is not pressable.
        if (PressWhenRead(view->restartButton.Get())) {
            choice = "restart";
            answered = view->gameObject();
            ++totals.restarts;
            ++failChoices;
        }
        return true;
    }
    if (auto* progress = menu->ContainsController<BonusTrackController>()
                             ? menu->GetController<BonusTrackController>()
                             : nullptr;
        progress && progress->IsActive()) {
        BonusTrackView* view = progress->GetView();
        // A pressable play button goes before the other two choices, whatever the count.
        if (Pressable(view->playButton.Get())) {
            if (PressWhenRead(view->playButton.Get())) {
                // Appended, because this screen can follow a win screen whose choice belongs to
                // the same line, as in "no thanks, bonus track".
                choice += choice.empty() ? "bonus track" : ", bonus track";
                ++totals.bonusPlays;
                ++progressChoices;
                answered = view->gameObject();
            }
            return true;
        }
        // The advert is used when progressChoices is 7, 15 and so on; other turns go on without
        // it.
        if (progressChoices % 8 == 7 && Pressable(view->addButton.Get())) {
            if (PressWhenRead(view->addButton.Get())) {
                choice += choice.empty() ? "progress filled" : ", progress filled";
                ++totals.bonusFills;
                answered = view->gameObject();
                ++progressChoices;
            }
            return true;
        }
        if (PressWhenRead(view->continueButton.Get())) {
            ++totals.bonusContinues;
            answered = view->gameObject();
            ++progressChoices;
        }
        return true;
    }
    return false;
}

// Meant to be called each frame with the same button: the first call notes the time, and a later
// one taps. A button first seen at 10.0 s is tapped from 10.6 s on. True means that the tap was
// handed to the tapper, and callers count their choice on it.
bool RaceLoop::PressWhenRead(UIButtonTrigger* button) {
    if (!Pressable(button)) return false;
    const float now = engine::Time::time();
    if (seenButton.Get() != button) {
        seenButton = button;
        seenSince = now;
        return false;
    }
    if (now - seenSince < kReadTime) return false;
    tap.Tap(button->gameObject()->GetComponent<ui::Widget>());
    // Forgotten after the tap, so the same button gets a full pause the next time.
    seenButton = nullptr;
    return true;
}

}  // namespace fw
