#pragma once
// The bicycle popup: each time the lobby is about to open it chooses between the lobby and the
// special offer of a still locked bicycle. The offer shows at the start of a game session once
// the player's progress reaches one limiter, and between tracks from another limiter on, skipping
// a configured number of tracks between two offers; a restart, three declines or nothing left to
// offer show the lobby.
#include "contracts/game/cycle_id.h"
#include "contracts/liveops/decision.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/random.h"

#include <functional>
#include <optional>

namespace fw {

class IBicyclesDictionary;
class IBonusTrackCounter;
class ILevelController;
class IUserConfig;

class BicyclePopupDefaultDecision : public Decision {
public:
    // The configured defaults, copied into the settings at creation and whenever the settings
    // are found out of range.
    bool defaultIsShowingAtStart = true;
    bool defaultIsShowingBetweenTracks = true;
    int defaultTrackIdForShowingAtStart = 5;
    int defaultTrackIdForShowingBetweenTracks = 3;
    int defaultSkippedAmountBetweenTracks = 0;

    bool IsShowingAtStart = true;
    bool IsShowingBetweenTracks = true;
    int TrackIdForShowingAtStart = 5;
    int TrackIdForShowingBetweenTracks = 3;
    int SkippedAmountBetweenTracks = 0;

    // What the decision asks of parts that come with the special offer and the level flow; each
    // reads false while unset.
    std::function<bool()> isTrippleCancelled;
    std::function<bool()> isLevelLoadedByRestart;
    // What the decision shows: the special offer of the candidate (which selects it in the
    // catalogue), or the lobby.
    std::function<void(CycleId)> showSpecialOffer;
    std::function<void()> showLobby;

    void Awake() override;

    // Decides and shows the offer or the lobby.
    void Execute() override;
    // Whether Execute shows the offer (validating the settings first).
    bool IsOfferDue();
    // The settings are reset to the configured defaults when a number is negative or 100 or more.
    void ValidateSettings();

    // The player's progress: last finished level + bonus tracks completed + 1.
    int ProgressCount() const;
    bool IsReachedStartLimiter() const;
    bool IsReachedBetweenLimiter() const;
    bool IsNotSkippedThisTrackBetween() const;
    // The bicycle the offer shows: one of the locked track or exchange bicycles not yet tried,
    // drawn with the popup's own generator (the track's race, drawn from the shared one right
    // after the load, stays the same whether an offer shows or not); nothing when none is left.
    std::optional<CycleId> PickOfferCandidate();

    void ShowPopup();
    void ShowLobby();

private:
    engine::Xorshift128 random{4231};
    engine::Ref<IBicyclesDictionary> bicyclesDictionary;
    engine::Ref<ILevelController> levelController;
    engine::Ref<IUserConfig> userConfig;
    engine::Ref<IBonusTrackCounter> bonusTrackCounter;
};

}  // namespace fw
