#pragma once
// The special offer, which the bicycle popup opens instead of the lobby: a locked bicycle for a
// rewarded advert (one race on a track bicycle, for good on an exchange bicycle), or no thanks,
// which puts the earlier bicycle back and opens the lobby. Declines are counted for the run.
#include "contracts/progression/bicycle_unlock.h"
#include "contracts/screens/i_bonus_screens.h"
#include "platform/ecs/task_sequence.h"
#include "screens/framework/screen_controller.h"
#include "screens/shop/offer_view.h"

namespace fw {

class IBicyclesCollection;
class IKXAdsManager;

class SpecialOfferController : public ScreenController<SpecialOfferController, SpecialOfferView>,
                               public ISpecialOfferController {
public:
    static constexpr const char* kViewPath = "LoomUI/OfferView/OfferView";
    static constexpr float kNoThanksDelay = 2.5f;  // seconds

    SpecialOfferController();
    void AddedToEngine(ecs::Engine& aEngine) override;
    void Update(float deltaTime) override;

    void ShowOffer(CycleId bicycle) override;
    void Show() { ShowView(); }
    void Hide() override { HideView(); }
    void ShowView() override;
    void HideView() override;
    SpecialOfferController& SelectBicycleByType(const BicycleUnlock& bicycleUnlock);
    int CancelSessionCounter() const override { return cancelSessionCounter; }

    void SetLevelController(ILevelController* value) override { levelController = value; }
    void SetBicyclesDictionary(IBicyclesDictionary* value) override { bicyclesDictionary = value; }
    void SetPlayController(IPlayController* value) override { playController = value; }
    void SetWallet(IWallet* value) override { wallet = value; }
    // Found in the scene while unset.
    void SetBicyclesCollection(IBicyclesCollection* value) { bicyclesCollection = value; }
    void SetAdsManager(IKXAdsManager* value) { adsManager = value; }

private:
    IKXAdsManager* Ads();
    void ClaimHandler(const BicycleUnlock& entry);
    void DeclineHandler(const BicycleUnlock& entry);

    ILevelController* levelController = nullptr;
    IBicyclesDictionary* bicyclesDictionary = nullptr;
    IBicyclesCollection* bicyclesCollection = nullptr;
    IPlayController* playController = nullptr;
    IWallet* wallet = nullptr;
    IKXAdsManager* adsManager = nullptr;
    ecs::TaskSequence tm;
    int cancelSessionCounter = 0;
};

}  // namespace fw
