#pragma once
// The toast line that reports the outcome of a shop action ("兑换成功！"): it appears at full
// opacity and fades out over 2 s in real time, so a paused or slowed game still sees it go.
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"

#include <string>

namespace fw {

class GameTip : public engine::Behaviour {
public:
    static constexpr float kFadeDuration = 2.0f;  // seconds, unscaled
    static GameTip* instance;

    engine::Ref<ui::Label> infoText;

    void Awake() override;
    void OnDestroy() override;
    void ShowTip(const std::string& info);

private:
    tween::Tween fade;
};

}  // namespace fw
