/*
 * Chooses between offering a locked bicycle and opening the lobby. Awake loads the default
 * settings and looks up the services, so settings tuned before it runs are overwritten. Execute
 * asks IsOfferDue, which first repairs the settings and then weighs debug switches, the collection
 * and the player's progress. A due offer still ends in the lobby when no candidate is found.
 */
#include "progression/collection/bicycle_popup_default_decision.h"

#include "contracts/finish/i_bonus_track_counter.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_user_config.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "progression/collection/bicycles_dictionary.h"
#include "progression/collection/debug_panel.h"

#include <algorithm>
#include <vector>

namespace fw {

namespace {

// An unset callback answers no.
bool Ask(const std::function<bool()>& f) {
    return f && f();
}

// Valid values are 0 to 99, the span that one or two digits can express.
bool OutOfRange(int value) {
    return value < 0 || value >= 100;
}

}  // namespace

void BicyclePopupDefaultDecision::Awake() {
    IsShowingAtStart = defaultIsShowingAtStart;
    IsShowingBetweenTracks = defaultIsShowingBetweenTracks;
    TrackIdForShowingAtStart = defaultTrackIdForShowingAtStart;
    TrackIdForShowingBetweenTracks = defaultTrackIdForShowingBetweenTracks;
    SkippedAmountBetweenTracks = defaultSkippedAmountBetweenTracks;
    bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    levelController = engine::FindObjectOfType<ILevelController>();
    userConfig = engine::FindObjectOfType<IUserConfig>();
    bonusTrackCounter = engine::FindObjectOfType<IBonusTrackCounter>();
}

void BicyclePopupDefaultDecision::ValidateSettings() {
    if (!OutOfRange(TrackIdForShowingAtStart) && !OutOfRange(TrackIdForShowingBetweenTracks) &&
        !OutOfRange(SkippedAmountBetweenTracks))
        return;
    engine::Log::Warning(
        "[BicyclePopup] settings {}, {}, {} out of range; using the defaults {}, {}, {}",
        TrackIdForShowingAtStart, TrackIdForShowingBetweenTracks, SkippedAmountBetweenTracks,
        defaultTrackIdForShowingAtStart, defaultTrackIdForShowingBetweenTracks,
        defaultSkippedAmountBetweenTracks);
    // One number out of range resets all five settings, the two switches included, so tuned and
    // default values are not mixed.
    IsShowingAtStart = defaultIsShowingAtStart;
    IsShowingBetweenTracks = defaultIsShowingBetweenTracks;
    TrackIdForShowingAtStart = defaultTrackIdForShowingAtStart;
    TrackIdForShowingBetweenTracks = defaultTrackIdForShowingBetweenTracks;
    SkippedAmountBetweenTracks = defaultSkippedAmountBetweenTracks;
}

// Four finished levels and two bonus tracks give 7. A missing service counts as 0, so with neither
// present the result is 1.
int BicyclePopupDefaultDecision::ProgressCount() const {
    const int finished = userConfig ? userConfig->LevelFinishedId() : 0;
    const int bonus = bonusTrackCounter ? bonusTrackCounter->TrackCompletedId() : 0;
    return finished + bonus + 1;
}

bool BicyclePopupDefaultDecision::IsReachedStartLimiter() const {
    return ProgressCount() >= TrackIdForShowingAtStart;
}

bool BicyclePopupDefaultDecision::IsReachedBetweenLimiter() const {
    return ProgressCount() >= TrackIdForShowingBetweenTracks;
}

bool BicyclePopupDefaultDecision::IsNotSkippedThisTrackBetween() const {
    // Needs its own case: the remainder of a division by 1 is 0, so the test below would never
    // hold.
    if (SkippedAmountBetweenTracks == 0) return true;
    const int p = ProgressCount();
    // Renumbers progress so that the limiter itself becomes 1. With limiter 5 and 2 skipped
    // tracks, progress 5, 6, 7, 8 gives q = 1, 2, 3, 4, and the remainder by 3 is 1 at 5 and 8.
    // With a limiter below 2, counting starts from progress 1.
    const int q =
        TrackIdForShowingBetweenTracks >= 2 ? p - (TrackIdForShowingBetweenTracks - 1) : p;
    return q % (SkippedAmountBetweenTracks + 1) == 1;
}

bool BicyclePopupDefaultDecision::IsOfferDue() {
    ValidateSettings();
    const bool firstTry = levelController && levelController->IsFirstGameSessionTry();
    // The debug switches override all the rules below. Both together must be tested first: they
    // offer on the first try only, whereas the special offer alone always offers and the unlock
    // alone never does.
    if (DebugPanel::IsShowSpecialOffer && DebugPanel::IsUnlockAllBicycles) return firstTry;
    if (DebugPanel::IsShowSpecialOffer) return true;
    if (DebugPanel::IsUnlockAllBicycles) return false;
    const auto* d = bicyclesDictionary.Get();
    if (!d || !d->HasLockedBicycleForPromo() || Ask(isTrippleCancelled)) return false;
    // A first try is settled by the start rule alone; when that fails, the rule for between tracks
    // is not consulted.
    if (firstTry) return IsShowingAtStart && IsReachedStartLimiter();
    return IsShowingBetweenTracks && IsReachedBetweenLimiter() && !Ask(isLevelLoadedByRestart) &&
           IsNotSkippedThisTrackBetween();
}

void BicyclePopupDefaultDecision::Execute() {
    if (IsOfferDue())
        ShowPopup();
    else
        ShowLobby();
}

std::optional<CycleId> BicyclePopupDefaultDecision::PickOfferCandidate() {
    // The lists used here are read through the concrete class, so any other implementation of the
    // interface gives no candidate.
    const auto* d = dynamic_cast<const BicyclesDictionary*>(bicyclesDictionary.Get());
    if (!d) return std::nullopt;
    const std::vector<CycleId> tried = d->GetTypesUnlockedByRV();
    std::vector<CycleId> candidates;
    for (const BicycleUnlock& entry : d->GetBicyclesList()) {
        // Types in this list are left out even if they are still locked.
        if (std::find(tried.begin(), tried.end(), entry.BicycleType) != tried.end()) continue;
        if (entry.bicycleUnlockType == BicycleUnlockType::RVUnlock) continue;
        if (d->IsBicycleUnlock(entry)) continue;
        candidates.push_back(entry.BicycleType);
    }
    if (candidates.empty()) return std::nullopt;
    // The return above for an empty list guarantees at least one index to draw from.
    return candidates[static_cast<std::size_t>(
        random.Range(0, static_cast<int>(candidates.size())))];
}

void BicyclePopupDefaultDecision::ShowPopup() {
    // Stored before a candidate is sought, so it is also set when the search fails and the lobby
    // opens instead.
    if (auto* d = bicyclesDictionary.Get())
        d->SetBicycleTypeAtTrackStart(d->GetCurrentBicycle().BicycleType);
    const std::optional<CycleId> candidate = PickOfferCandidate();
    if (!candidate) {
        // Possible when only advert bicycles are left; the lobby keeps the game going.
        engine::Log::Error(
            "Не найден разлоченный залоченный велосипед, хотя по логике он должен быть.");
        ShowLobby();
        return;
    }
    if (showSpecialOffer) showSpecialOffer(*candidate);
}

void BicyclePopupDefaultDecision::ShowLobby() {
    if (showLobby) showLobby();
}

}  // namespace fw
