/*
 * Keeps the current bicycle as an index into the catalogue plus a copy of that entry, and works
 * out unlocks on demand from the level and the preference store. Carousel moves and selections by
 * type go through SetCurrent and then OnBicycleChanged, which announces the entry and stores its
 * index if it is unlocked. A rewarded trial is kept apart from real unlocks: it sets a flag for
 * riding and a stored mark that takes the bicycle out of the promo candidates. The catalogue must
 * be filled before Awake, which restores the selection and finds the level and profile objects the
 * unlock rules read.
 */
#include "progression/collection/bicycles_dictionary.h"

#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_user_config.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progression/collection/debug_panel.h"

#include <fmt/format.h>

namespace fw {

namespace {

// These names are part of the preference keys and of the exchange text, so renaming a bicycle in
// kCycleIdNames loses what was stored under its old name.
std::string NameOf(CycleId id) {
    return kCycleIdNames.NameOrNumber(id);
}

// For MTB this gives "/MTB/". The separator on both sides keeps a search from matching a name that
// is merely part of a longer one.
std::string ExchangeFragment(CycleId id) {
    // Formatted rather than added up: GCC's -O3 overflow check misreads the chained additions.
    return fmt::format("{0}{1}{0}", BicyclesDictionary::ExchangeUnlock_Spilt, NameOf(id));
}

}  // namespace

void BicyclesDictionary::Awake() {
    currentIndex = engine::PlayerPrefs::GetInt(keyCurrentIndex, 0);
    // Both references are needed before the index is checked, since FirstUnlockedIndex and the
    // promo check below ask for the level.
    levelController = engine::FindObjectOfType<ILevelController>();
    userConfig = engine::FindObjectOfType<IUserConfig>();
    const auto& list = bicyclesConfig.List;
    if (list.empty()) {
        engine::Log::Error(kEmptyConfigError);
        currentIndex = 0;
        currentBicycleUnlock = BicycleUnlock{};
    } else {
        // The catalogue may have become shorter since the index was stored: a stored 7 with 5
        // entries falls back, as does a negative number. A fallback is not written to the store
        // here.
        if (currentIndex < 0 || currentIndex >= static_cast<int>(list.size())) {
            const int fallback = FirstUnlockedIndex();
            engine::Log::Warning(
                "[BicyclesDictionary] stored {} {} is outside the catalogue of {}; using {}",
                keyCurrentIndex, currentIndex, list.size(), fallback);
            currentIndex = fallback;
        }
        currentBicycleUnlock = list[static_cast<std::size_t>(currentIndex)];
    }
    CheckAndUnlockIfAllRVLocked();
}

int BicyclesDictionary::LevelFinishedId() const {
    const auto* profile = userConfig.Get();
    return profile ? profile->LevelFinishedId() : 0;
}

int BicyclesDictionary::CurrentLevelId() const {
    // A level id of 0 or less means no track is loaded yet, so the level after the last finished
    // one stands in; without a profile that is level 1.
    const auto* lc = levelController.Get();
    if (lc && lc->CurrentLevelId() > 0) return lc->CurrentLevelId();
    return LevelFinishedId() + 1;
}

int BicyclesDictionary::FirstUnlockedIndex() const {
    const auto& list = bicyclesConfig.List;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (IsBicycleUnlock(list[i])) return static_cast<int>(i);
    // Also returned when no entry is unlocked, so the result is a usable index in a filled
    // catalogue but no proof of an unlock.
    return 0;
}

bool BicyclesDictionary::IsBicycleUnlock(const BicycleUnlock& entry) const {
    if (DebugPanel::IsUnlockAllBicycles) return true;
    switch (entry.bicycleUnlockType) {
        case BicycleUnlockType::LevelUnlock:
            return CurrentLevelId() >= entry.TrackToUnlock;
        // With needRVTime 3, a stored count of 2 is still locked and 3 is unlocked.
        case BicycleUnlockType::RVUnlock:
            return GetUnlockRVTime(entry) >= entry.needRVTime;
        case BicycleUnlockType::ExchangeUnlock:
            return engine::PlayerPrefs::GetString(ExchangeUnlock, "")
                       .find(ExchangeFragment(entry.BicycleType)) != std::string::npos;
    }
    return false;
}

bool BicyclesDictionary::IsCurrentBicycleCanPlay() const {
    // The trial flag makes a locked bicycle rideable without changing IsBicycleUnlock, so a trial
    // never leads OnBicycleChanged to store the selection.
    return currentBicycleUnlockedByRewarded || IsBicycleUnlock(currentBicycleUnlock);
}

bool BicyclesDictionary::IsCurrentBicycleUnlockedByTrack() const {
    return IsBicycleUnlock(currentBicycleUnlock);
}

std::vector<CycleId> BicyclesDictionary::GetTypesUnlockedByRV() const {
    std::vector<CycleId> tried;
    for (CycleId id : AllCycleIds()) {
        const std::string key = bicycleRVUnlockedPrefix + NameOf(id);
        // The value matters as well as the key: ResetTypesUnlockedByRV writes 0 and leaves the key
        // in place, which must read as not tried.
        if (engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key, 0) == 1)
            tried.push_back(id);
    }
    return tried;
}

// Bicycles already tried are passed over even while still locked. The level here comes from the
// last finished one, not from the track being played as in CurrentLevelId.
bool BicyclesDictionary::HasLockedBicycleForPromo() const {
    const std::vector<CycleId> tried = GetTypesUnlockedByRV();
    const int nextLevel = LevelFinishedId() + 1;
    for (const BicycleUnlock& entry : bicyclesConfig.List) {
        if (std::find(tried.begin(), tried.end(), entry.BicycleType) != tried.end()) continue;
        if (entry.TrackToUnlock >= nextLevel) return true;
        if (entry.bicycleUnlockType == BicycleUnlockType::ExchangeUnlock && !IsBicycleUnlock(entry))
            return true;
    }
    return false;
}

std::optional<BicycleUnlock> BicyclesDictionary::HasNewLockedBicycle() const {
    const int level = CurrentLevelId();
    for (const BicycleUnlock& entry : bicyclesConfig.List)
        if (entry.TrackToUnlock == level) return entry;
    return std::nullopt;
}

void BicyclesDictionary::ResetTypesUnlockedByRV() {
    for (CycleId id : AllCycleIds())
        engine::PlayerPrefs::SetInt(bicycleRVUnlockedPrefix + NameOf(id), 0);
}

// Once no candidate is left, the tried marks are cleared so that bicycles still locked can be
// offered again.
void BicyclesDictionary::CheckAndUnlockIfAllRVLocked() {
    if (!HasLockedBicycleForPromo()) ResetTypesUnlockedByRV();
}

// Keeps index and copied entry in step, so currentIndex should not be changed alone. The index is
// not checked: callers pass one found in the list, wrapped or clamped.
void BicyclesDictionary::SetCurrent(int index) {
    const auto& list = bicyclesConfig.List;
    if (list.empty()) return;
    currentIndex = index;
    currentBicycleUnlock = list[static_cast<std::size_t>(index)];
}

// Announces without recording a lobby choice or writing to the store, which is why Reinitialize
// uses it instead of OnBicycleChanged.
void BicyclesDictionary::RaiseSelectBicycle() {
    const bool unlocked = IsBicycleUnlock(currentBicycleUnlock);
    selectBicycle.Invoke(this, BicycleProviderArgs(currentBicycleUnlock, unlocked, false));
}

void BicyclesDictionary::OnBicycleChanged() {
    isBicycleSelectedInLobby = true;
    bicycleTypeSelectedInLobby = currentBicycleUnlock.BicycleType;
    const bool unlocked = IsBicycleUnlock(currentBicycleUnlock);
    selectBicycle.Invoke(this, BicycleProviderArgs(currentBicycleUnlock, unlocked, false));
    // A locked bicycle is announced but not stored, so the next start returns to the last unlocked
    // one. With an empty catalogue the entry is a mere default and its index must not be stored.
    if (unlocked && !bicyclesConfig.List.empty()) {
        engine::PlayerPrefs::SetInt(keyCurrentIndex, currentIndex);
        engine::PlayerPrefs::Save();
    }
}

void BicyclesDictionary::SelectNextBicycle() {
    const int count = static_cast<int>(bicyclesConfig.List.size());
    // The remainder wraps the end to the start: index 4 of 5 goes to 0. On level 1 the bicycle
    // stays put, yet the announcement below is still made.
    if (count > 0 && CurrentLevelId() != 1) SetCurrent((currentIndex + 1) % count);
    OnBicycleChanged();
}

void BicyclesDictionary::SelectPreviousBicycle() {
    const int count = static_cast<int>(bicyclesConfig.List.size());
    // Index 0 of 5 goes to 4; the explicit case avoids taking a remainder of -1, which is negative
    // in C++.
    if (count > 0 && CurrentLevelId() != 1)
        SetCurrent(currentIndex > 0 ? currentIndex - 1 : count - 1);
    OnBicycleChanged();
}

// Unlike SwitchToBicycle this also works on level 1. A type that is not in the catalogue changes
// nothing and announces nothing.
void BicyclesDictionary::SelectBicycleByType(CycleId bicycleType) {
    const auto& list = bicyclesConfig.List;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].BicycleType == bicycleType) {
            SetCurrent(static_cast<int>(i));
            OnBicycleChanged();
            return;
        }
}

void BicyclesDictionary::SwitchToBicycle(const BicycleUnlock& bicycleUnlock) {
    if (CurrentLevelId() == 1) return;
    const auto& list = bicyclesConfig.List;
    // Just the type of the argument is used; the entry made current is the catalogue's own.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].BicycleType == bicycleUnlock.BicycleType) {
            SetCurrent(static_cast<int>(i));
            OnBicycleChanged();
            return;
        }
}

// More than a repaint: it also records the lobby choice and stores the index if the bicycle is
// unlocked by now.
void BicyclesDictionary::RefreshBicycle() {
    OnBicycleChanged();
}

void BicyclesDictionary::Reinitialize() {
    // Ends the one-race trial; no other method here clears this flag.
    currentBicycleUnlockedByRewarded = false;
    const CycleId toCheck = isBicycleSelectedInLobby
                                ? bicycleTypeSelectedInLobby
                                : static_cast<CycleId>(userConfig ? userConfig->BicycleType() : 0);
    const auto& list = bicyclesConfig.List;
    const bool found = std::any_of(
        list.begin(), list.end(), [&](const BicycleUnlock& e) { return e.BicycleType == toCheck; });
    if (!found) engine::Log::Error(fmt::runtime(kMissingTypeError), NameOf(toCheck));
    // Copies the entry afresh from the catalogue, with the index brought into range: 7 in a list
    // of 3 becomes 2. The type checked above serves the log and does not move the index.
    if (!list.empty()) SetCurrent(std::clamp(currentIndex, 0, static_cast<int>(list.size()) - 1));
    RaiseSelectBicycle();
}

// The stored mark takes the bicycle out of later promo offers, while the flag lasts until
// Reinitialize.
void BicyclesDictionary::UnlockCurrentBicycle() {
    engine::PlayerPrefs::SetInt(bicycleRVUnlockedPrefix + NameOf(currentBicycleUnlock.BicycleType),
                                1);
    currentBicycleUnlockedByRewarded = true;
}

bool BicyclesDictionary::AddUnlockRVTime(const BicycleUnlock& entry) {
    if (entry.bicycleUnlockType != BicycleUnlockType::RVUnlock) return false;
    const std::string key = RVUnlock + NameOf(entry.BicycleType);
    const int count = GetUnlockRVTime(entry);
    // A count already at the top stays there rather than wrapping round to a negative one.
    const int next = count < std::numeric_limits<int>::max() ? count + 1 : count;
    engine::PlayerPrefs::SetInt(key, next);
    engine::PlayerPrefs::Save();
    // With a need of 3, the third advert moves the count from 2 to 3 and gives true. Further
    // adverts keep counting and keep giving true.
    return next >= entry.needRVTime;
}

int BicyclesDictionary::GetUnlockRVTime(const BicycleUnlock& entry) const {
    if (entry.bicycleUnlockType != BicycleUnlockType::RVUnlock) return 0;
    return engine::PlayerPrefs::GetInt(RVUnlock + NameOf(entry.BicycleType), 0);
}

bool BicyclesDictionary::UnlockExchangeTypeBicycle(const BicycleUnlock& entry) {
    if (entry.bicycleUnlockType != BicycleUnlockType::ExchangeUnlock) return false;
    // Fragments are appended, so earlier exchanges survive: "/MTB/" followed by another bicycle's
    // fragment still contains "/MTB/" for the search in IsBicycleUnlock.
    engine::PlayerPrefs::SetString(
        ExchangeUnlock,
        engine::PlayerPrefs::GetString(ExchangeUnlock, "") + ExchangeFragment(entry.BicycleType));
    engine::PlayerPrefs::Save();
    return true;
}

}  // namespace fw
