#pragma once
// The knock-off money on screen: the total in plain digits when shown, then its shortened form
// ("12.3 K") after every change, with the digit grouping of the interface language.
#include "contracts/finish/money_args.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/subscriptions.h"

namespace fw {

namespace ui {
class Label;
}

class IMoneySystem;
class ITextLoader;

class MoneyInformer : public engine::Behaviour {
public:
    // Scene data: the label and the object that holds the display.
    engine::Ref<ui::Label> moneyText;
    engine::Ref<engine::GameObject> layer;

    void OnEnable() override;
    void OnDisable() override;

private:
    void MoneySystem_MoneyValueChange(void* sender, const MoneyChangeValueArgs& e);

    engine::Ref<IMoneySystem> moneySystem;
    engine::Ref<ITextLoader> textLoader;
    engine::Subscriptions subscriptions;
};

}  // namespace fw
