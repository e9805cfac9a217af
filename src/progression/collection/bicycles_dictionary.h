#pragma once
// The bicycle catalogue in the main scene: the bicycle shown in the lobby and ridden next, the
// carousel moves, the three ways a bicycle unlocks (track reached, rewarded adverts, exchange
// code), the one-race trial after an advert, and what of it is stored. Every change of the
// current bicycle is announced by SelectBicycle; the stored selection only ever names an unlocked
// bicycle, while the carousel may rest on a locked one.
#include "contracts/progression/i_bicycles_collection.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "platform/behaviour.h"
#include "platform/object.h"

#include <optional>
#include <string>

namespace fw {

class ILevelController;
class IUserConfig;

class BicyclesDictionary : public engine::Behaviour,
                           public IBicyclesDictionary,
                           public IBicyclesCollection {
public:
    static constexpr const char* keyCurrentIndex = "currentIndex";
    static constexpr const char* RVUnlock = "RVUnlock";
    static constexpr const char* ExchangeUnlock = "ExchangeUnlock";
    static constexpr const char* ExchangeUnlock_Spilt = "/";
    static constexpr const char* bicycleRVUnlockedPrefix = "bicycleUnlockedRV_";
    static constexpr const char* kEmptyConfigError = "BicyclesConfig пуст";
    static constexpr const char* kMissingTypeError = "В словаре не найден велосипед с типом: {0}";

    // The catalogue; the scene that makes the component fills it before it wakes.
    BicyclesConfig bicyclesConfig;

    void Awake() override;

    engine::Event<BicycleProviderArgs>& SelectBicycle() override { return selectBicycle; }
    bool IsCurrentBicycleCanPlay() const override;
    bool IsCurrentBicycleUnlockedByTrack() const override;
    CycleId BicycleTypeAtTrackStart() const override { return bicycleTypeAtTrackStart; }
    void SetBicycleTypeAtTrackStart(CycleId value) override { bicycleTypeAtTrackStart = value; }
    const std::vector<BicycleUnlock>& GetBicyclesList() const override {
        return bicyclesConfig.List;
    }
    std::vector<CycleId> GetTypesUnlockedByRV() const override;
    const BicycleUnlock& GetCurrentBicycle() const override { return currentBicycleUnlock; }
    bool HasLockedBicycleForPromo() const override;
    bool HasLockedBicycle() const override { return false; }
    void SelectNextBicycle() override;
    void SelectPreviousBicycle() override;
    void SelectBicycleByType(CycleId bicycleType) override;
    void Reinitialize() override;
    void UnlockCurrentBicycle() override;

    // The unlock rule of an entry, whichever of the three ways it uses.
    bool IsBicycleUnlock(const BicycleUnlock& bicycleUnlock) const override;
    void RefreshBicycle() override;
    // Makes the entry of the same type current (not on level 1) and announces it.
    void SwitchToBicycle(const BicycleUnlock& bicycleUnlock) override;
    // One more rewarded advert towards an RVUnlock bicycle; whether it is now unlocked.
    bool AddUnlockRVTime(const BicycleUnlock& bicycleUnlock) override;
    int GetUnlockRVTime(const BicycleUnlock& bicycleUnlock) const override;
    // Stores an ExchangeUnlock bicycle as unlocked; false for the other kinds.
    bool UnlockExchangeTypeBicycle(const BicycleUnlock& bicycleUnlock) override;
    // The first entry that unlocks on the level being played, if any.
    std::optional<BicycleUnlock> HasNewLockedBicycle() const;
    void ResetTypesUnlockedByRV();
    void CheckAndUnlockIfAllRVLocked();

    int CurrentIndex() const { return currentIndex; }

private:
    // The level being played; before the first track load, the one that will be loaded.
    int CurrentLevelId() const;
    int LevelFinishedId() const;
    // The entry a stored index outside the catalogue falls back to: the first unlocked one.
    int FirstUnlockedIndex() const;
    void SetCurrent(int index);
    void OnBicycleChanged();
    void RaiseSelectBicycle();

    engine::Event<BicycleProviderArgs> selectBicycle;
    engine::Ref<ILevelController> levelController;
    engine::Ref<IUserConfig> userConfig;

    BicycleUnlock currentBicycleUnlock;
    int currentIndex = 0;
    bool currentBicycleUnlockedByRewarded = false;
    CycleId bicycleTypeSelectedInLobby = CycleId::Default;
    bool isBicycleSelectedInLobby = false;
    CycleId bicycleTypeAtTrackStart = CycleId::Default;
};

}  // namespace fw
