/*
 * Shows the bicycle list and, for the picked entry, the one way of unlocking it. Init builds the
 * rows once, and Show then connects the handlers and selects the current bicycle.
 * currentBicycleUnlock is the entry that the buttons' events carry, and UpdateBtns keeps it in
 * step with the containers. Adverts and unlocking are left to the listeners of the events, which
 * call back to refresh the picked row. Typed codes are checked here before a listener hears of
 * them.
 */
#include "screens/shop/shop_view.h"

#include "contracts/liveops/i_kx_ads_manager.h"
#include "contracts/progression/i_bicycles_collection.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/view_layout.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/object_factory.h"
#include "screens/shop/exchange_code_popup.h"
#include "screens/shop/game_tip.h"
#include "screens/shop/shop_item.h"

namespace fw {

void ShopView::Awake() {
    UIElement::Awake();
    auto* layout = GetComponent<ui::ViewLayout>();
    if (!layout) return;
    btnExchange = layout->Find<UIButtonTrigger>("ExchangeButton");
    btnExchangeRV = layout->Find<UIButtonTrigger>("ExchangeRVButton");
    btnRVUnlock = layout->Find<UIButtonTrigger>("RVUnlockButton");
    btnTry = layout->Find<UIButtonTrigger>("TryButton");
    btnClose = layout->Find<UIButtonTrigger>("CloseButton");
    exchangeContainer = layout->FindObject("ExchangeContainer");
    rvUnlockContainer = layout->FindObject("RVUnlockContainer");
    tryContainer = layout->FindObject("TryContainer");
    grid = layout->Find<ui::Grid>("Grid");
    rvBtnLabel = layout->Find<ui::Label>("RVUnlockButtonLabel");
    placeHolderLabel = layout->Find<ui::Label>("PlaceHolder");
    inputLabel = layout->Find<ui::Label>("InputLabel");
    scrollView = layout->Find<ui::ScrollView>("Scroll");
    centerOnChild = layout->Find<ui::CenterOnChild>("Scroll");
    input = layout->Find<ui::TextInput>("Input");
    codePopup = layout->Find<ExchangeCodePopup>("CodePopup");
    if (input) {
        input->maxLength = kCodeMaxLength;
        input->singleLine = true;
    }
}

// Needs the grid and the dictionary; without either it leaves the list unbuilt. The collection
// should be set by then as well, because each row keeps the pointer it is given here.
void ShopView::Init() {
    if (IsInit() || !grid || !bicyclesDictionary) return;
    const auto& list = bicyclesDictionary->GetBicyclesList();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        engine::GameObject* go = ObjectFactory::Instantiate(kItemPath, grid->transform());
        auto* item = go ? go->GetComponent<ShopItem>() : nullptr;
        // Stopping at the first row that cannot be made keeps ids and positions in shopItems
        // equal.
        if (!item) break;
        item->Init(list[static_cast<std::size_t>(i)], i, bicyclesCollection);
        shopItems.push_back(item);
    }
    grid->Reposition();
}

// Only rows already in shopItems are connected, so Init has to run before the Show that should
// make them respond to taps.
void ShopView::AttachHandlers() {
    if (isHasHandlers) return;
    isHasHandlers = true;
    auto on = [this](UIButtonTrigger* b, std::function<void()> f) {
        if (b) handlers.push_back(b->EventClick.Add([f](void*) { f(); }));
    };
    on(btnClose.Get(), [this] { EventHideShop.Invoke(this); });
    on(btnExchange.Get(), [this] { Exchange(); });
    // The entry is read at the time of the tap, so the connection stays right when another row is
    // picked.
    on(btnExchangeRV.Get(), [this] { EventExchangeRV.Invoke(this, currentBicycleUnlock); });
    on(btnRVUnlock.Get(), [this] { EventRV.Invoke(this, currentBicycleUnlock); });
    on(btnTry.Get(), [this] { EventTry.Invoke(this, currentBicycleUnlock); });
    for (ShopItem* item : shopItems)
        handlers.push_back(item->ClickEvent.Add([this](void*, ShopItem* row) { PickItem(row); }));
    if (input) {
        handlers.push_back(input->onChange.Add([this](void*) { RefreshPlaceholder(); }));
        // A tap on the empty field takes the placeholder away for the typing.
        handlers.push_back(input->onSelect.Add([this](void*) {
            if (placeHolderLabel && input && input->IsSelected() && input->Value().empty())
                placeHolderLabel->gameObject()->SetActive(false);
            else
                RefreshPlaceholder();
        }));
    }
    if (scrollView)
        handlers.push_back(scrollView->onDragStarted.Add([this](void*) {
            // Centring is switched off so that it does not work against the player's drag; Centre
            // switches it on again when a later row is picked.
            if (centerOnChild) centerOnChild->SetEnabled(false);
        }));
}

void ShopView::DetachHandlers() {
    if (!isHasHandlers) return;
    isHasHandlers = false;
    for (auto& c : handlers) c.Disconnect();
    handlers.clear();
}

// The placeholder shows only while the field is both empty and not being edited.
void ShopView::RefreshPlaceholder() {
    if (placeHolderLabel && input)
        placeHolderLabel->gameObject()->SetActive(input->Value().empty() && !input->IsSelected());
}

void ShopView::Show() {
    AttachHandlers();
    SetActive(true);
    SetAlpha(1.0f);
    ClearExchangeCodeInputField();
    // The old row loses its frame first, because the current bicycle may have changed since the
    // last showing.
    if (currentShopItem) currentShopItem->UpdateState(false);
    currentShopItem = nullptr;
    if (bicyclesDictionary) {
        const CycleId current = bicyclesDictionary->GetCurrentBicycle().BicycleType;
        // The first row of the current type is taken. If none matches, no row is framed, yet the
        // buttons still follow the dictionary's entry.
        for (ShopItem* item : shopItems)
            if (item->data.BicycleType == current) {
                currentShopItem = item;
                break;
            }
        currentBicycleUnlock = bicyclesDictionary->GetCurrentBicycle();
    }
    if (currentShopItem) currentShopItem->UpdateState(true);
    UpdateBtns(currentBicycleUnlock);
    if (codePopup) codePopup->Hide();
    // A missing advert service counts as no advert available. The containers follow the unlock
    // kind and these buttons follow availability, which is read here and not again when another
    // row is picked.
    auto available = [this](const char* place) { return ads && ads->isRewardedAvailable(place); };
    if (btnExchangeRV) btnExchangeRV->SetActive(available(IKXAdsManager::exchange));
    if (btnRVUnlock) btnRVUnlock->SetActive(available(IKXAdsManager::rvUnlock));
    if (btnTry) btnTry->SetActive(available(IKXAdsManager::dj_mfzs));
}

void ShopView::Hide() {
    // The handlers go first, so deselecting the field no longer reaches the placeholder code.
    DetachHandlers();
    if (input) input->SetSelected(false);
    SetActive(false);
}

// A tap on another row switches bicycle, buttons and code field. A tap on the row already picked
// only redraws and centres it, leaving a half-typed code in place.
void ShopView::PickItem(ShopItem* item) {
    if (!item) return;
    if (currentShopItem) currentShopItem->UpdateState(false);
    if (item != currentShopItem) {
        currentShopItem = item;
        UpdateBtns(item->data);
        if (bicyclesCollection) bicyclesCollection->SwitchToBicycle(item->data);
        ClearExchangeCodeInputField();
    }
    currentShopItem->UpdateState(true);
    Centre(currentShopItem);
}

void ShopView::Centre(ShopItem* item) {
    if (!centerOnChild || !item) return;
    // The first three rows sit at the top of the list already; only later ones scroll.
    if (item->id > 2) {
        // An earlier drag or an early row may have disabled the component, so it is enabled before
        // it is told where to go.
        centerOnChild->SetEnabled(true);
        centerOnChild->CenterOn(item->transform());
    } else {
        centerOnChild->SetEnabled(false);
    }
}

// Called after an unlock or a counted advert: UpdateBtns renews the count or hides the containers,
// and UpdateState takes the lock off the row if the bicycle is now unlocked.
void ShopView::UpdateCurrentSelectedItem() {
    UpdateBtns(currentBicycleUnlock);
    if (currentShopItem) currentShopItem->UpdateState(true);
}

void ShopView::ScrollToCurrentSelected() {
    Centre(currentShopItem);
}

void ShopView::ShowExchangeCodePopup() {
    if (codePopup) codePopup->Show(currentBicycleUnlock);
}

// All three containers are hidden and at most one is shown again, so an unlocked bicycle, or a
// missing collection, leaves none.
void ShopView::UpdateBtns(const BicycleUnlock& bicycleUnlock) {
    // The entry is stored before the early return, so the events and Exchange refer to the picked
    // bicycle even when it is already unlocked.
    currentBicycleUnlock = bicycleUnlock;
    if (tryContainer) tryContainer->SetActive(false);
    if (exchangeContainer) exchangeContainer->SetActive(false);
    if (rvUnlockContainer) rvUnlockContainer->SetActive(false);
    if (!bicyclesCollection || bicyclesCollection->IsBicycleUnlock(bicycleUnlock)) return;
    switch (bicycleUnlock.bicycleUnlockType) {
        case BicycleUnlockType::RVUnlock:
            // With one advert counted out of three needed, the prefix is followed by "1/3".
            if (rvBtnLabel)
                rvBtnLabel->SetText(
                    std::string(kRVUnlockPrefix) +
                    std::to_string(bicyclesCollection->GetUnlockRVTime(bicycleUnlock)) + "/" +
                    std::to_string(bicycleUnlock.needRVTime));
            if (rvUnlockContainer) rvUnlockContainer->SetActive(true);
            break;
        case BicycleUnlockType::ExchangeUnlock:
            if (exchangeContainer) exchangeContainer->SetActive(true);
            break;
        case BicycleUnlockType::LevelUnlock:
            if (tryContainer) tryContainer->SetActive(true);
            break;
    }
}

// The refresh is called directly, so the placeholder is right even when the value was already
// empty and nothing changed.
void ShopView::ClearExchangeCodeInputField() {
    if (input) input->SetValue("");
    RefreshPlaceholder();
}

// The typed text is compared with the picked entry's own code, so a code belonging to another
// bicycle is refused. The unlocking itself is done by the listener of EventExchange.
void ShopView::Exchange() {
    const std::string typed = input ? input->Value() : std::string();
    // Exact comparison: a blank before or after the code is a different code. An entry without
    // a code can never be exchanged (an empty field would match it).
    const bool right =
        currentBicycleUnlock.bicycleUnlockType == BicycleUnlockType::ExchangeUnlock &&
        !currentBicycleUnlock.exchangeCode.empty() && typed == currentBicycleUnlock.exchangeCode;
    if (right) {
        // The event comes before the tip, so listeners have handled the exchange by the time the
        // message appears.
        EventExchange.Invoke(this, currentBicycleUnlock);
        if (GameTip::instance) GameTip::instance->ShowTip(kExchanged);
    } else {
        if (GameTip::instance) GameTip::instance->ShowTip(kWrongCode);
    }
    // The field is emptied after a right and a wrong code alike, so another attempt starts from
    // nothing.
    ClearExchangeCodeInputField();
}

}  // namespace fw
