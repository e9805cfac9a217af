/*
 * Shows an entry's exchange code and copies it to the clipboard on request. Show stores the entry
 * that Copy later reads, so Show has to come first.
 */
#include "screens/shop/exchange_code_popup.h"

#include "platform/game_object.h"
#include "platform/ui/ui_module.h"
#include "screens/shop/game_tip.h"

namespace fw {

void ExchangeCodePopup::Awake() {
    // A second call would add the handlers again, and one click would then copy twice.
    if (subscribed) return;
    subscribed = true;
    if (btnCopyCode) btnCopyCode->EventClick.Add([this](void*) { Copy(); });
    if (btnClose) btnClose->EventClick.Add([this](void*) { Hide(); });
}

void ExchangeCodePopup::Show(const BicycleUnlock& entry) {
    bicycleUnlock = entry;
    if (code) {
        code->SetSupportEncoding(false);
        code->SetText(entry.exchangeCode);
    }
    gameObject()->SetActive(true);
}

void ExchangeCodePopup::Hide() {
    gameObject()->SetActive(false);
}

void ExchangeCodePopup::Copy() {
    ui::UIModule::Get().Clipboard().SetText(bicycleUnlock.exchangeCode);
    if (GameTip::instance) GameTip::instance->ShowTip(kCopied);
}

}  // namespace fw
