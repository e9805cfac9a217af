/*
 * Runs the offer screen's widgets and tweens, while an owner decides through callbacks what
 * happens next. Awake looks the parts up by name in the layout, and later code tests each one
 * before using it. SelectBicycleByType stores the entry that Claim and NoThanks later hand to
 * their callbacks. Show connects the clicks with both buttons hidden and slides the bars in; the
 * owner then reveals the buttons through the two fade methods. The three callbacks work once per
 * registration, so the owner sets them again for another round.
 */
#include "screens/shop/offer_view.h"

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/view_layout.h"

#include <fmt/format.h>

#include <cmath>

namespace fw {

// The result is both a position in BicyclesObjects and the number in the layout's object name:
// Moto gives 4, which is "Preview4". A new case therefore needs a matching layout object and a
// higher bound in Awake's loop.
int SpecialOfferView::PreviewIndex(CycleId type) {
    switch (type) {
        case CycleId::MTB:
            return 0;
        case CycleId::BigWheel:
            return 1;
        case CycleId::HighWay:
            return 2;
        case CycleId::Square:
            return 3;
        case CycleId::Moto:
            return 4;
        case CycleId::Electro:
            return 5;
        case CycleId::Old_Cycle_03:
            return 6;
        case CycleId::Old_Cycle_05:
            return 7;
        case CycleId::Noramal_cycle_1:
            return 8;
        case CycleId::Noramal_cycle_3:
            return 9;
        case CycleId::Concept_Cycle_01:
            return 10;
        case CycleId::Concept_Cycle_02:
            return 11;
        case CycleId::Concept_Cycle_03:
            return 12;
        case CycleId::Concept_Cycle_04:
            return 13;
        case CycleId::Noramal_cycle_4:
            return 14;
        default:
            return -1;
    }
}

void SpecialOfferView::Awake() {
    UIElement::Awake();
    auto* layout = GetComponent<ui::ViewLayout>();
    if (!layout) return;
    topRef = layout->Find<ui::Widget>("Top");
    bottomRef = layout->Find<ui::Widget>("Bottom");
    btnClaimRef = layout->Find<UIButtonTrigger>("ClaimButton");
    btnNoThanksRef = layout->Find<UIButtonTrigger>("NoThanksButton");
    sprClaimRef = layout->Find<ui::Sprite>("Burst");
    if (auto* effect = layout->FindObject("ClaimEffect"))
        effectRef = effect->GetComponent<render::ParticleSystem>();
    lblSpecialOffer = layout->Find<ui::Label>("Headline");
    lblClaimBtn = layout->Find<ui::Label>("ClaimKind");
    // An entry is added even when the layout has no object of that name, which keeps every later
    // preview at the index PreviewIndex returns.
    for (int i = 0; i < 15; ++i)
        BicyclesObjects.emplace_back(layout->FindObject(fmt::format("Preview{}", i)));
    slide.Bind(this, topRef.Get(), bottomRef.Get());
}

// The slide's end callback captures this view, so the slide must not outlive it.
void SpecialOfferView::OnDestroy() {
    slide.Kill();
    claimTween.Kill();
    noThanksTween.Kill();
    burstTween.Kill();
}

void SpecialOfferView::Update() {
    // The burst turns slowly behind the bicycle while it shows.
    spin += engine::Time::deltaTime() * 30.0f;
    // At 30 degrees a second a full turn takes 12 seconds. Only z is replaced, and fmod keeps the
    // angle below 360 while spin itself goes on growing.
    if (sprClaimRef) {
        engine::Vector3 e = sprClaimRef->transform()->localEulerAngles();
        sprClaimRef->transform()->SetLocalEulerAngles({e.x, e.y, std::fmod(spin, 360.0f)});
    }
    const int h = Height();
    const ScreenSafeInsets insets = SafeInsets();
    // The bars are left alone while they slide, and also until one resting frame has recorded a
    // height, because Show sets shownHeight to -1.
    if ((h != shownHeight || insets != shownInsets) && !slide.IsMoving() && shownHeight >= 0) {
        // On a new screen size or safe area the bars sit flush with the safe area's edges.
        const float H = static_cast<float>(h);
        // Positions count from the middle of the screen. With H 1280, a bar 200 high and a top
        // inset of 40, y is 640 - 100 - 40 = 500, which puts the bar's upper edge at 600.
        if (topRef)
            topRef->transform()->SetLocalPosition(
                {0.0f, H / 2 - static_cast<float>(topRef->Height()) / 2 - insets.top, 0.0f});
        if (bottomRef)
            bottomRef->transform()->SetLocalPosition(
                {0.0f, static_cast<float>(bottomRef->Height()) / 2 - H / 2 - 20 + insets.bottom,
                 0.0f});
    }
    // Size and insets are recorded only at rest, so a change during a slide is still seen as a
    // difference once a slide has ended.
    if (!slide.IsMoving()) {
        shownHeight = h;
        shownInsets = insets;
    }
}

// Without a text loader the id's name is shown in place of the translated text.
std::string SpecialOfferView::Text(TextId id) const {
    return texts ? texts->Get(id) : std::string(TextIdName(id));
}

// A type without a preview leaves them all hidden, but its entry is still stored and offered. Only
// LevelUnlock gets the try-out wording; the other kinds get the unlock wording in both labels.
void SpecialOfferView::SelectBicycleByType(const BicycleUnlock& entry) {
    for (auto& o : BicyclesObjects)
        if (o) o->SetActive(false);
    const int index = PreviewIndex(entry.BicycleType);
    if (index >= 0 && index < static_cast<int>(BicyclesObjects.size()) &&
        BicyclesObjects[static_cast<std::size_t>(index)])
        BicyclesObjects[static_cast<std::size_t>(index)]->SetActive(true);
    const bool trial = entry.bicycleUnlockType == BicycleUnlockType::LevelUnlock;
    if (lblSpecialOffer) lblSpecialOffer->SetText(trial ? Text(TextId::SpecialOffer) : kUnlock);
    if (lblClaimBtn) lblClaimBtn->SetText(trial ? kTry : kUnlock);
    currentBicycleUnlock = entry;
}

void SpecialOfferView::Show() {
    // Dropping the earlier connections lets Show run twice without a Hide between, and one tap
    // still raises one call.
    for (auto& c : clicks) c.Disconnect();
    clicks.clear();
    if (btnClaimRef) clicks.push_back(btnClaimRef->EventClick.Add([this](void*) { Claim(); }));
    if (btnNoThanksRef)
        clicks.push_back(btnNoThanksRef->EventClick.Add([this](void*) { NoThanks(); }));
    if (btnClaimRef) {
        btnClaimRef->SetCaption(Text(TextId::TryNow));
        btnClaimRef->SetActive(false);
    }
    if (btnNoThanksRef) {
        btnNoThanksRef->SetCaption(Text(TextId::NoThanks));
        btnNoThanksRef->SetActive(false);
    }
    if (sprClaimRef) sprClaimRef->gameObject()->SetActive(false);
    if (effectRef) effectRef->Stop(true);
    // This holds back the repositioning in Update until the slide has ended and a new height is
    // recorded.
    shownHeight = -1;
    slide.SlideIn([this] { Finished(); });
}

// The clicks go before the slide starts, so taps on the leaving buttons do nothing.
void SpecialOfferView::Hide() {
    for (auto& c : clicks) c.Disconnect();
    clicks.clear();
    slide.SlideOut([this] { Finished(); });
}

// The running fade is killed first, or two tweens would write the same alpha. A fade in restarts
// from 0, while a fade out starts from whatever alpha the button has. The button is switched off
// only when a fade out completes.
void SpecialOfferView::FadeButton(UIButtonTrigger* button, tween::Tween& tw, bool visible) {
    tw.Kill();
    if (!button) return;
    engine::Ref<UIButtonTrigger> b(button);
    if (visible) {
        button->SetActive(true);
        button->SetAlpha(0.0f);
    }
    tw = tween::TweenModule::Tweens()
             .To<float>([b] { return b ? b->Alpha() : 0.0f; },
                        [b](float a) {
                            if (b) b->SetAlpha(a);
                        },
                        visible ? 1.0f : 0.0f, kButtonFade)
             .SetEase(visible ? tween::Ease::InSine : tween::Ease::OutSine)
             .SetTarget(this)
             .OnComplete([b, visible] {
                 if (b && !visible) b->SetActive(false);
             });
}

void SpecialOfferView::ShowClaimButton(bool visible) {
    FadeButton(btnClaimRef.Get(), claimTween, visible);
}

void SpecialOfferView::ShowNoThanksButton(bool visible) {
    FadeButton(btnNoThanksRef.Get(), noThanksTween, visible);
}

void SpecialOfferView::ShowClaimEffect() {
    if (effectRef) effectRef->Play();
    if (!sprClaimRef) return;
    engine::Ref<ui::Sprite> burst = sprClaimRef;
    burst->gameObject()->SetActive(true);
    burst->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
    burstTween.Kill();
    // OutBack carries the scale a little past 1 before it settles there.
    burstTween =
        tween::TweenModule::Tweens()
            .To<float>([burst] { return burst ? burst->transform()->localScale().x : 0.0f; },
                       [burst](float s) {
                           if (burst) burst->transform()->SetLocalScale({s, s, s});
                       },
                       1.0f, kBurstScale)
            .SetEase(tween::Ease::OutBack)
            .SetTarget(this);
}

// The callback is moved out and the member cleared before the call, so the callback may itself
// register the next OnComplete without losing it on return.
void SpecialOfferView::Finished() {
    auto callback = std::move(completeCallback);
    completeCallback = nullptr;
    if (callback) callback();
}

// Taking the callback out makes a second tap do nothing until OnClaim is called again. NoThanks
// follows the same pattern with its own callback, and neither clears the other's.
void SpecialOfferView::Claim() {
    auto callback = std::move(claimCallback);
    claimCallback = nullptr;
    if (callback) callback(currentBicycleUnlock);
}

void SpecialOfferView::NoThanks() {
    auto callback = std::move(noThanksCallback);
    noThanksCallback = nullptr;
    if (callback) callback(currentBicycleUnlock);
}

}  // namespace fw
