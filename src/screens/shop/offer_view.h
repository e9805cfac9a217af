#pragma once
// The special offer: one locked bicycle shown big between the two bars, with a claim button (a
// rewarded advert for a try-out race, or for good for an exchange bicycle) and, 2.5 s later, a
// no-thanks button. Each offerable bicycle has its own preview object; the others show none. A
// claim flashes the burst behind the bicycle and scatters sparks from behind the claim button.
#include "contracts/progression/bicycle_unlock.h"
#include "contracts/screens/i_text_loader.h"
#include "platform/object.h"
#include "platform/particles/particle_system.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "screens/bonus_results/panel_slide.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/framework/ui_element.h"

#include <functional>
#include <vector>

namespace fw {

class SpecialOfferView : public UIElement {
public:
    static constexpr const char* kUnlock = "解锁";
    static constexpr const char* kTry = "试用";
    static constexpr float kButtonFade = 0.25f;  // seconds
    static constexpr float kBurstScale = 0.25f;  // seconds

    engine::Ref<ui::Widget> topRef, bottomRef;
    engine::Ref<UIButtonTrigger> btnClaimRef, btnNoThanksRef;
    engine::Ref<ui::Sprite> sprClaimRef;
    // The sparks of the claim (the layout's "ClaimEffect", drawn on the screen).
    engine::Ref<render::ParticleSystem> effectRef;
    engine::Ref<ui::Label> lblSpecialOffer, lblClaimBtn;
    std::vector<engine::Ref<engine::GameObject>> BicyclesObjects;
    ITextLoader* texts = nullptr;

    // The preview of a bicycle type (its index into BicyclesObjects), -1 for none.
    static int PreviewIndex(CycleId type);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    // Runs once when the current show or hide has ended.
    void OnComplete(std::function<void()> callback) { completeCallback = std::move(callback); }
    // One-shot callbacks that receive the offered entry.
    void OnClaim(std::function<void(const BicycleUnlock&)> aCallback) {
        claimCallback = std::move(aCallback);
    }
    void OnNoThanks(std::function<void(const BicycleUnlock&)> aCallback) {
        noThanksCallback = std::move(aCallback);
    }
    void ShowClaimButton(bool aVisible);
    void ShowNoThanksButton(bool aVisible);
    void ShowClaimEffect();
    void SelectBicycleByType(const BicycleUnlock& bicycleUnlock);
    void Release() {}
    const BicycleUnlock& CurrentBicycle() const { return currentBicycleUnlock; }

    void Claim();
    void NoThanks();

private:
    void FadeButton(UIButtonTrigger* button, tween::Tween& tw, bool visible);
    std::string Text(TextId id) const;

    PanelSlide slide;
    tween::Tween claimTween, noThanksTween, burstTween;
    std::function<void(const BicycleUnlock&)> claimCallback, noThanksCallback;
    std::function<void()> completeCallback;
    void Finished();
    BicycleUnlock currentBicycleUnlock;
    std::vector<engine::Connection> clicks;
    float spin = 0.0f;
    int shownHeight = -1;
    ScreenSafeInsets shownInsets;
};

}  // namespace fw
