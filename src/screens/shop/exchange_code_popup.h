#pragma once
// The little window that reveals an exchange bicycle's code after a rewarded advert, with a
// button that copies it to the clipboard for the player to paste into the shop's code field.
#include "contracts/progression/bicycle_unlock.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/ui/label.h"
#include "screens/framework/ui_button_trigger.h"

namespace fw {

class ExchangeCodePopup : public engine::Behaviour {
public:
    static constexpr const char* kCopied = "复制成功，请进行兑换！";

    engine::Ref<UIButtonTrigger> btnCopyCode, btnClose;
    engine::Ref<ui::Label> code;
    BicycleUnlock bicycleUnlock;

    void Awake() override;
    void Show(const BicycleUnlock& entry);
    void Hide();
    void Copy();

private:
    bool subscribed = false;
};

}  // namespace fw
