#pragma once
// The shop: a scrollable list of the whole catalogue, each row a bicycle with its lock, and under
// it the ways to get the picked bicycle: try it for one race, unlock it by adverts, or type (or
// reveal by an advert) its exchange code. The view checks a typed code itself; the controller
// hears the outcomes through the view's events and changes the catalogue.
#include "contracts/progression/bicycle_unlock.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/ui/center_on_child.h"
#include "platform/ui/grid.h"
#include "platform/ui/label.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text_input.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/framework/ui_element.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

class ExchangeCodePopup;
class IBicyclesCollection;
class IBicyclesDictionary;
class IKXAdsManager;
class ShopItem;

class ShopView : public UIElement {
public:
    static constexpr const char* kItemPath = "LoomUI/ShopView/ShopItem";
    static constexpr const char* kExchanged = "兑换成功！";
    static constexpr const char* kWrongCode = "兑换码错误，请重新输入";
    static constexpr const char* kRVUnlockPrefix = "免费解锁";
    // Longest code the field takes, in characters: far above any real code, far below what a
    // careless paste brings.
    static constexpr int kCodeMaxLength = 32;

    engine::Ref<UIButtonTrigger> btnExchange, btnExchangeRV, btnRVUnlock, btnTry, btnClose;
    engine::Ref<engine::GameObject> exchangeContainer, rvUnlockContainer, tryContainer;
    engine::Ref<ui::Grid> grid;
    engine::Ref<ui::Label> rvBtnLabel, placeHolderLabel, inputLabel;
    engine::Ref<ui::ScrollView> scrollView;
    engine::Ref<ui::TextInput> input;
    engine::Ref<ui::CenterOnChild> centerOnChild;
    engine::Ref<ExchangeCodePopup> codePopup;

    IBicyclesDictionary* bicyclesDictionary = nullptr;
    IBicyclesCollection* bicyclesCollection = nullptr;
    IKXAdsManager* ads = nullptr;

    // What the controller hears; each but the first carries the entry concerned.
    engine::Event<> EventHideShop;
    engine::Event<BicycleUnlock> EventTry, EventRV, EventExchangeRV, EventExchange;

    void Awake() override;
    // Builds the rows once, one per catalogue entry in list order.
    void Init();
    bool IsInit() const { return !shopItems.empty(); }
    void Show();
    void Hide();
    // The shop shows and hides at once, so the callback runs at once.
    void OnComplete(std::function<void()> callback) {
        if (callback) callback();
    }
    void UpdateCurrentSelectedItem();
    void ScrollToCurrentSelected();
    void ShowExchangeCodePopup();
    void UpdateBtns(const BicycleUnlock& bicycleUnlock);
    void ClearExchangeCodeInputField();

    // What the buttons and the rows do (their clicks call them).
    void Exchange();
    void PickItem(ShopItem* item);

    const std::vector<ShopItem*>& Items() const { return shopItems; }
    ShopItem* CurrentItem() const { return currentShopItem; }
    const BicycleUnlock& CurrentBicycle() const { return currentBicycleUnlock; }

private:
    void AttachHandlers();
    void DetachHandlers();
    void Centre(ShopItem* item);
    void RefreshPlaceholder();

    std::vector<ShopItem*> shopItems;
    ShopItem* currentShopItem = nullptr;
    BicycleUnlock currentBicycleUnlock;
    bool isHasHandlers = false;
    std::vector<engine::Connection> handlers;
};

}  // namespace fw
