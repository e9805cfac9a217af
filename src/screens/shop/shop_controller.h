#pragma once
// The shop screen, opened from the lobby's shop and exchange buttons: it builds the list of the
// catalogue at its first opening, and turns the view's requests into adverts and catalogue
// changes (a try-out race, one more advert towards an advert bicycle, the revealed or typed
// exchange code), then returns to the lobby when closed.
#include "contracts/progression/bicycle_unlock.h"
#include "platform/event.h"
#include "screens/framework/screen_controller.h"
#include "screens/shop/shop_view.h"

#include <vector>

namespace fw {

class IBicyclesCollection;
class IBicyclesDictionary;
class IKXAdsManager;

class ShopController : public ScreenController<ShopController, ShopView> {
public:
    static constexpr const char* kViewPath = "LoomUI/ShopView/ShopView";

    ShopController();

    void ShowView() override;
    void HideView() override;

    // Services (found in the scene while unset).
    void SetBicyclesDictionary(IBicyclesDictionary* value) { bicyclesDictionary = value; }
    void SetBicyclesCollection(IBicyclesCollection* value) { bicyclesCollection = value; }
    void SetAdsManager(IKXAdsManager* value) { adsManager = value; }
    bool IsInit() const { return isInit; }

protected:
    void AttachHandlers() override;
    void DetachHandlers() override;

private:
    void FindServices();
    void TryHandler(const BicycleUnlock& entry);
    void RVHandler(const BicycleUnlock& entry);
    void ExchangeRVHandler(const BicycleUnlock& entry);
    void ExchangeHandler(const BicycleUnlock& entry);

    IBicyclesDictionary* bicyclesDictionary = nullptr;
    IBicyclesCollection* bicyclesCollection = nullptr;
    IKXAdsManager* adsManager = nullptr;
    bool isInit = false;
    std::vector<engine::Connection> connections;
};

}  // namespace fw
