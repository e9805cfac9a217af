#pragma once
// The upgrade store behind the lobby's three upgrade buttons. It keeps the showcase of the
// bicycle selected in the catalogue (next level, price, coins or advert) and records purchases.
// The purchase counters start at 0 with every selection: in one lobby visit the first upgrade of
// a kind is paid with coins (or free), every further one of that kind needs a rewarded advert.
// The store never takes coins; the caller pays first.
#include "contracts/progression/bicycle_provider_args.h"
#include "contracts/progression/i_improvements_store.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

#include <optional>

namespace fw {

class IKXAdsManager;

class IBicyclesDictionary;
class IImprovementController;
class IWallet;

class ImprovementsStore : public engine::Behaviour, public IImprovementsStore {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    engine::Event<ShowcaseImprovementArgs>& UpdateSaledImprovements() override {
        return updateSaledImprovements;
    }
    engine::Event<SaledImprovementsArgs>& SaleImprovement() override { return saleImprovement; }
    const ImprovementsStoreShowCase& Showcase() const override { return showcase; }
    void GetSpeedImprovement() override;
    void GetHandlingImprovement() override;
    void GetFinishBonusImprovement() override;

    // Sets the three purchase counters to 0 and refills the showcase.
    void ResetShowcase();
    // The catalogue entry that unlocks on the level being played, if any.
    std::optional<BicycleUnlock> HasNewUnlockBicycleWithCurrentLevel() const;
    CycleId GetCurrentBicycleId() const { return dictionarySelectedBicycleType; }

    void BicyclesDictionary_SelectBicycle(void* sender, const BicycleProviderArgs& e);

private:
    void FillShowcase();
    void Fill(Improvement& entry, int saledCount);
    void Sale(Improvement& entry, int& saledCount);

    engine::Event<ShowcaseImprovementArgs> updateSaledImprovements;
    engine::Event<SaledImprovementsArgs> saleImprovement;
    engine::Ref<IWallet> wallet;
    engine::Ref<IBicyclesDictionary> bicyclesDictionary;
    engine::Ref<IImprovementController> improvementController;
    engine::Ref<IKXAdsManager> adsManager;
    engine::Subscriptions subscriptions;

    ImprovementsStoreShowCase showcase;
    int countImprovementSpeedSaled = 0;
    int countImprovementHandlingSaled = 0;
    int countImprovementFinishBonusSaled = 0;
    CycleId dictionarySelectedBicycleType = CycleId::Default;
};

}  // namespace fw
