/*
 * Ties one list row to its bicycle entry: Init fills the row and connects its tap, and UpdateState
 * redraws the frame and lock from the caller's choice and the collection.
 */
#include "screens/shop/shop_item.h"

#include "contracts/progression/i_bicycles_collection.h"
#include "platform/game_object.h"
#include "platform/ui/view_layout.h"

namespace fw {

void ShopItem::Awake() {
    FindParts();
}

void ShopItem::FindParts() {
    // The rows are made under the shop while it is still hidden, so Init may come before Awake.
    if (btnItem && icon) return;
    auto* layout = GetComponent<ui::ViewLayout>();
    if (!layout) return;
    btnItem = GetComponent<UIButtonTrigger>();
    mask = layout->FindObject("Mask");
    select = layout->FindObject("Select");
    icon = layout->Find<ui::Sprite>("Icon");
}

void ShopItem::Init(const BicycleUnlock& bicycleUnlock, int aId, IBicyclesCollection* collection) {
    FindParts();
    id = aId;
    data = bicycleUnlock;
    bicyclesDictionary = collection;
    // A row filled again drops its former connection, so one tap still raises ClickEvent once.
    click.Disconnect();
    if (btnItem) click = btnItem->EventClick.Add([this](void*) { ClickEvent.Invoke(this, this); });
    if (icon) icon->SetSpriteName(data.bicycleIconName);
    UpdateState(false);
}

bool ShopItem::IsLocked() const {
    // Without a collection the bicycle counts as locked.
    return !bicyclesDictionary || !bicyclesDictionary->IsBicycleUnlock(data);
}

void ShopItem::UpdateState(bool isSelected) {
    if (select) select->SetActive(isSelected);
    // The lock is asked for afresh on each call, so a row shows a new unlock only after another
    // UpdateState.
    if (mask) mask->SetActive(IsLocked());
}

}  // namespace fw
