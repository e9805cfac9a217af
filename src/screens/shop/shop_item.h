#pragma once
// One row of the shop's list: the bicycle's icon, a lock over it while the bicycle is locked and
// a frame while it is the picked row. A tap raises ClickEvent with the row's entry.
#include "contracts/progression/bicycle_unlock.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/ui/sprite.h"
#include "screens/framework/ui_button_trigger.h"

namespace fw {

class IBicyclesCollection;
class ShopItem;

class ShopItem : public engine::Behaviour {
public:
    engine::Ref<UIButtonTrigger> btnItem;
    engine::Ref<engine::GameObject> mask, select;
    engine::Ref<ui::Sprite> icon;
    int id = 0;
    BicycleUnlock data;
    IBicyclesCollection* bicyclesDictionary = nullptr;

    // Raised with the row itself when the row is tapped.
    engine::Event<ShopItem*> ClickEvent;

    void Awake() override;
    void Init(const BicycleUnlock& bicycleUnlock, int aId, IBicyclesCollection* collection);
    void UpdateState(bool isSelected);
    bool IsLocked() const;

private:
    void FindParts();
    engine::Connection click;
};

}  // namespace fw
