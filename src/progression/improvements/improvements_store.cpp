/*
 * Keeps a showcase entry for each upgrade kind of the selected bicycle and announces purchases.
 * Selecting a bicycle clears the purchase counters and refills the showcase, where Fill combines
 * the controller's next price, the catalogue's unlock state, the wallet and the counter. Purchases
 * go through Sale, which counts, raises the sale event and then refills, so the improvement
 * controller can store the new level before it is read again.
 */
#include "progression/improvements/improvements_store.h"

#include "contracts/feedback/i_audio_mrg.h"
#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/progression/i_improvement_controller.h"
#include "contracts/shell/i_wallet.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "progression/collection/bicycles_dictionary.h"
#include "progression/improvements/cycle_db.h"

namespace fw {

void ImprovementsStore::Awake() {
    wallet = engine::FindObjectOfType<IWallet>();
    bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    improvementController = engine::FindObjectOfType<IImprovementController>();
    if (!wallet) engine::Log::Warning("[ImprovementsStore] no wallet in the loaded scenes");
    if (!bicyclesDictionary)
        engine::Log::Warning("[ImprovementsStore] no bicycle catalogue in the loaded scenes");
}

void ImprovementsStore::OnEnable() {
    if (!bicyclesDictionary) bicyclesDictionary = engine::FindObjectOfType<IBicyclesDictionary>();
    if (!improvementController)
        improvementController = engine::FindObjectOfType<IImprovementController>();
    if (auto* d = bicyclesDictionary.Get())
        subscriptions.Add(d->SelectBicycle(), this,
                          &ImprovementsStore::BicyclesDictionary_SelectBicycle);
}

void ImprovementsStore::OnDisable() {
    subscriptions.Clear();
}

void ImprovementsStore::BicyclesDictionary_SelectBicycle(void*, const BicycleProviderArgs& e) {
    // Recorded before the reset, because Fill and the gift test in FillShowcase both read it.
    dictionarySelectedBicycleType = e.BicycleType();
    ResetShowcase();
}

void ImprovementsStore::ResetShowcase() {
    countImprovementSpeedSaled = 0;
    countImprovementHandlingSaled = 0;
    countImprovementFinishBonusSaled = 0;
    FillShowcase();
}

// Both branches write the same four fields, so nothing of the bicycle or level shown before
// lingers in the entry.
void ImprovementsStore::Fill(Improvement& entry, int saledCount) {
    int price = 0, grade = 0;
    const auto* controller = improvementController.Get();
    if (controller && controller->TryGetNextImprovementsGradePrice(dictionarySelectedBicycleType,
                                                                   entry.Type(), price, grade)) {
        const auto* d = bicyclesDictionary.Get();
        // A next level alone is not enough: the catalogue must also report the current bicycle as
        // unlocked, and without a catalogue nothing is available.
        entry.IsAvailable = d && d->IsCurrentBicycleUnlockedByTrack();
        entry.Price = price;
        entry.GradeLevel = grade;
        entry.RewardedRequired = false;
        // With 50 coins, a price of 60 turns into an advert at price 0; with exactly 60 it stays a
        // coin price. No wallet counts as too few coins.
        if (!wallet || wallet->Money() < price) {
            entry.Price = 0;
            entry.RewardedRequired = true;
        }
    } else {
        entry.IsAvailable = false;
        entry.Price = 0;
        // Stands for no next level, either because the table ends here or because there is no
        // controller.
        entry.GradeLevel = -1;
        entry.RewardedRequired = false;
    }
    // Applies even when the coins would suffice. After one sale, a next price of 60 with 500 coins
    // keeps Price at 60 but still asks for an advert, so the advert flag cannot be deduced from
    // the price.
    if (saledCount > 0) entry.RewardedRequired = true;
}

void ImprovementsStore::FillShowcase() {
    Fill(showcase.speed, countImprovementSpeedSaled);
    // A new player's first speed upgrade on the first bicycle is a gift, whatever the rules say.
    if (dictionarySelectedBicycleType == CycleId::Default &&
        CycleDB::LoadCycle(CycleId::Default).maxSpeed == 0) {
        // Must follow Fill, which rewrites both fields. Availability stays as Fill set it.
        showcase.speed.Price = 0;
        showcase.speed.RewardedRequired = false;
    }
    Fill(showcase.handling, countImprovementHandlingSaled);
    Fill(showcase.finishBonus, countImprovementFinishBonusSaled);
    // Sent after all three entries are filled, so listeners get a showcase that belongs to one
    // bicycle.
    updateSaledImprovements.Invoke(this, ShowcaseImprovementArgs(showcase));
}

// Does not look at the entry's availability, price or advert flag; the caller settles those before
// the purchase is recorded.
void ImprovementsStore::Sale(Improvement& entry, int& saledCount) {
    // Counted before the refill, so the next offer of this kind already asks for an advert.
    ++saledCount;
    // A bought upgrade is heard (the sound player is absent in tools and some tests).
    if (IAudioMrg* audio = IAudioMrg::Instance()) audio->PlaySound("upgrade");
    // Raised before the refill: listeners see the entry as it was sold, and the controller's
    // handler saves the level that FillShowcase then reads.
    saleImprovement.Invoke(this, SaledImprovementsArgs(&entry, dictionarySelectedBicycleType));
    FillShowcase();
    // The channel statistics hear of every sale, with the level the record has now. The ads
    // manager wakes after the store, so it is found at the first sale.
    if (!adsManager) adsManager = engine::FindObjectOfType<IKXAdsManager>();
    const IImprovementController* controller = improvementController.Get();
    if (auto* ads = adsManager.Get(); ads && controller) {
        const ImprovementType kind = entry.Type();
        ads->OnBicycleUpgrade("Bicycle" + kCycleIdNames.NameOrNumber(dictionarySelectedBicycleType),
                              std::string(ImprovementKindWord(kind)),
                              controller->GetImprovementLevel(dictionarySelectedBicycleType, kind));
    }
}

void ImprovementsStore::GetSpeedImprovement() {
    Sale(showcase.speed, countImprovementSpeedSaled);
}

void ImprovementsStore::GetHandlingImprovement() {
    Sale(showcase.handling, countImprovementHandlingSaled);
}

void ImprovementsStore::GetFinishBonusImprovement() {
    Sale(showcase.finishBonus, countImprovementFinishBonusSaled);
}

std::optional<BicycleUnlock> ImprovementsStore::HasNewUnlockBicycleWithCurrentLevel() const {
    // The look-up belongs to the catalogue of this area, not to the interface others see.
    if (auto* d = dynamic_cast<const BicyclesDictionary*>(bicyclesDictionary.Get()))
        return d->HasNewLockedBicycle();
    // Also the answer when the catalogue is absent or is another implementation of the interface.
    return std::nullopt;
}

}  // namespace fw
