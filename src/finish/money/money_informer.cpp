/*
 * Keeps a label in step with the money system's total, writing it once on enabling and again at
 * each reported change.
 */
#include "finish/money/money_informer.h"

#include "contracts/finish/i_money_system.h"
#include "contracts/game/number_patterns.h"
#include "contracts/screens/i_text_loader.h"
#include "platform/game_object.h"
#include "platform/ui/label.h"

#include <string>

namespace fw {

void MoneyInformer::OnEnable() {
    moneySystem = engine::FindObjectOfType<IMoneySystem>();
    textLoader = engine::FindObjectOfType<ITextLoader>();
    IMoneySystem* money = moneySystem.Get();
    if (!money) return;
    if (auto* label = moneyText.Get()) label->SetText(std::to_string(money->Count()));
    subscriptions.Add(money->MoneyValueChange(), this,
                      &MoneyInformer::MoneySystem_MoneyValueChange);
    // Read once per enabling; a later change of IsEnabled does not show or hide the layer by
    // itself.
    if (auto* go = layer.Get()) go->SetActive(money->IsEnabled());
}

void MoneyInformer::OnDisable() {
    subscriptions.Clear();
}

void MoneyInformer::MoneySystem_MoneyValueChange(void*, const MoneyChangeValueArgs& e) {
    const ITextLoader* texts = textLoader.Get();
    // Asked at every change, so a new language takes effect with the next amount; without a text
    // loader the invariant separators are used.
    const NumberCulture culture =
        texts ? NumberCulture::For(texts->Language()) : NumberCulture::Invariant();
    if (auto* label = moneyText.Get())
        label->SetText(NumberPatterns::MinifyLong(e.Value(), culture));
}

}  // namespace fw
