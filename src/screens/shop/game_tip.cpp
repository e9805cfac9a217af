/*
 * Shows one message at a time in a label and fades it out. Awake hides the label and publishes the
 * component as `instance`, which callers use to reach ShowTip.
 */
#include "screens/shop/game_tip.h"

#include "platform/game_object.h"
#include "platform/tween/tween_module.h"

namespace fw {

GameTip* GameTip::instance = nullptr;

void GameTip::Awake() {
    instance = this;
    if (!infoText) infoText = GetComponentInChildren<ui::Label>(true);
    if (infoText) infoText->SetAlpha(0.0f);
}

void GameTip::OnDestroy() {
    fade.Kill();
    // Cleared only if it still points here, so a newer tip that has taken over stays reachable.
    if (instance == this) instance = nullptr;
}

void GameTip::ShowTip(const std::string& info) {
    // Stops the previous fade, which would otherwise dim a message shown within its 2 s.
    fade.Kill();
    engine::Ref<ui::Label> label = infoText;
    if (!label) return;
    label->SetText(info);
    label->SetAlpha(1.0f);
    fade = tween::TweenModule::Tweens()
               .To<float>([label] { return label ? label->Alpha() : 0.0f; },
                          [label](float a) {
                              if (label) label->SetAlpha(a);
                          },
                          0.0f, kFadeDuration)
               .SetEase(tween::Ease::InOutQuad)
               .SetIgnoreTimeScale(true)
               .SetTarget(this);
}

}  // namespace fw
