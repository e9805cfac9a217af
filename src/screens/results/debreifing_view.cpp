/*
 * Shows the win screen's numbers and turns its button clicks into answers. Show connects the
 * buttons and the counter, fills in the texts and restarts the multiplier; Hide disconnects them
 * and stops it. A click takes its callback from `answer`, which the controller filled beforehand,
 * then raises the matching event. The reward is an animated value: setters give it a target,
 * Update advances it, and its display callback writes the label.
 */
#include "screens/results/debreifing_view.h"

#include "contracts/liveops/i_kx_ads_manager.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/ui/view_layout.h"
#include "platform/ui/view_loader.h"
#include "screens/results/result_texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

void SetText(const engine::Ref<ui::Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

void DebreifingView::RegisterViewComponent() {
    ui::ViewLoader::Register(
        "DebreifingView",
        [](engine::GameObject& go, const nlohmann::json& j,
           ui::ViewBuildContext&) -> engine::Component* {
            auto* view = go.AddComponent<DebreifingView>();
            if (auto it = j.find("trackFormat"); it != j.end() && it->is_string())
                view->trackFormat = it->get<std::string>();
            // A list in the layout replaces the default icons entirely, even when it is empty.
            // Entries that are not strings are skipped and the later ones move up: in ["a", 3,
            // "b"], "b" becomes the icon for place 2.
            if (auto it = j.find("placeIcons"); it != j.end() && it->is_array()) {
                view->placeIcons.clear();
                for (const auto& name : *it)
                    if (name.is_string()) view->placeIcons.push_back(name.get<std::string>());
            }
            return view;
        });
}

void DebreifingView::Awake() {
    UIElement::Awake();
    auto* layout = GetComponent<ui::ViewLayout>();
    if (!layout) return;
    trackLabel = layout->Find<ui::Label>("TrackLabel");
    placeDescLabel = layout->Find<ui::Label>("PlaceDesc");
    placeNumLabel = layout->Find<ui::Label>("PlaceNum");
    placeIcon = layout->Find<ui::Sprite>("PlaceIcon");
    knocksDescLabel = layout->Find<ui::Label>("KnocksDesc");
    knocksNumLabel = layout->Find<ui::Label>("KnocksNum");
    rewardDescLabel = layout->Find<ui::Label>("RewardDesc");
    rewardNumLabel = layout->Find<ui::Label>("RewardNum");
    if (auto* icon = layout->FindObject("RewardIcon")) rewardIcon = icon->transform();
    BindPanels(*layout);
    claimButton = layout->Find<UIButtonTrigger>("ClaimButton");
    noThanksButton = layout->Find<UIButtonTrigger>("NoThanksButton");
    counter = layout->Find<IncreaseCounter>("Counter");
    engine::Ref<DebreifingView> self(this);
    // Set before the first SetValue, so the label can follow the number from the start. The Ref
    // guards against a display change after the view is gone.
    coins.OnChangeDisplay([self](int shown) {
        if (self) SetText(self->rewardNumLabel, ResultTexts::Reward(shown));
    });
    coins.SetValue(0.0f);
}

void DebreifingView::Update() {
    coins.Execute(engine::Time::deltaTime());
}

// The click handlers capture `this`, so they are disconnected first, and the base class is torn
// down last.
void DebreifingView::OnDestroy() {
    Unhook();
    coins.Release();
    ResultView::OnDestroy();
}

void DebreifingView::Show() {
    Hook();
    if (claimButton) claimButton->SetCaption(ResultTexts::Localized(textLoader, TextId::ClaimRV));
    if (noThanksButton)
        noThanksButton->SetCaption(ResultTexts::Localized(textLoader, TextId::NoThanks));
    // Both offers start hidden, so a caller must turn them on after Show, not before.
    ShowClaimButton(false);
    ShowNoThanksButton(false);
    SetText(placeDescLabel, ResultTexts::Localized(textLoader, TextId::Place));
    SetText(knocksDescLabel, ResultTexts::Localized(textLoader, TextId::Knocks));
    SetText(rewardDescLabel, ResultTexts::Localized(textLoader, TextId::Reward));
    ShowPanels();
    if (counter) counter->ResetCounter();
}

void DebreifingView::Hide() {
    Unhook();
    if (counter) counter->Stop();
    HidePanels();
}

void DebreifingView::Hook() {
    // Connections left from an earlier Show are kept, not doubled; Unhook empties the list so that
    // the next Show connects again.
    if (!hooks.empty()) return;
    if (claimButton)
        hooks.emplace_back(claimButton->EventClick.Add([this](void*) { ClaimClicked(); }));
    if (noThanksButton)
        hooks.emplace_back(noThanksButton->EventClick.Add([this](void*) { NoThanksClicked(); }));
    if (counter)
        hooks.emplace_back(counter->EventChanged.Add(this, &DebreifingView::Counter_EventChanged));
}

void DebreifingView::Unhook() {
    hooks.clear();
}

// The factor is read at the moment of the click, before the callback can affect the counter;
// without a counter it is 1. EventClaim is raised even when no callback was waiting.
void DebreifingView::ClaimClicked() {
    const float factor = counter ? static_cast<float>(counter->Value()) : 1.0f;
    // The no-thanks offer that stays on screen during the claim's advert and payout goes with
    // this answer.
    if (auto callback = answer.TakeClaim()) callback(factor);
    EventClaim.Invoke(this, factor);
}

void DebreifingView::NoThanksClicked() {
    auto callback = answer.TakeNoThanks();
    // With no callback left to take, the click ends here, so it raises no event and asks for no
    // interstitial.
    if (!callback) return;
    callback();
    EventNoThanks.Invoke(this);
    // The advert is requested last, when the callback has already started the payout.
    if (auto* ads = engine::FindObjectOfType<IKXAdsManager>())
        ads->showInterstitial(IKXAdsManager::level_win);
}

// A multiplier that has run down to 0 withdraws the claim offer; other values need no action here.
void DebreifingView::Counter_EventChanged(void*, const int& value) {
    if (value == 0) ShowClaimButton(false);
}

// The format comes from the layout, hence fmt::runtime: argument 0 is the localized word and
// argument 1 the number, so "{0} {1}" gives "Track 7". A malformed format is found only here,
// where fmt throws format_error.
void DebreifingView::SetTrack(int track) {
    SetText(trackLabel, fmt::format(fmt::runtime(trackFormat),
                                    ResultTexts::Localized(textLoader, TextId::Track), track));
}

// Places count from 1 and icons from 0. With three icons, place 2 uses index 1, while 0 or 7 falls
// back to the last icon; the label still gets the real place.
void DebreifingView::SetPlace(int place) {
    if (placeIcon && !placeIcons.empty()) {
        const bool inRange = place >= 1 && place <= static_cast<int>(placeIcons.size());
        placeIcon->SetSpriteName(inRange ? placeIcons[static_cast<std::size_t>(place - 1)]
                                         : placeIcons.back());
    }
    SetText(placeNumLabel, ResultTexts::Place(place));
}

void DebreifingView::SetKnocks(int knocks) {
    SetText(knocksNumLabel, fmt::format("{}", knocks));
}

void DebreifingView::SetReward(int value) {
    SetRewardAnimated(value);
}

void DebreifingView::ShowClaimButton(bool visible) {
    if (claimButton) claimButton->SetActive(visible);
    // The multiplier keeps counting while its offer is away; only its look goes with the button.
    if (auto* w = counter ? counter->GetComponent<ui::Widget>() : nullptr)
        w->SetAlpha(visible ? 1.0f : 0.0f);
}

void DebreifingView::ShowNoThanksButton(bool visible) {
    if (noThanksButton) noThanksButton->SetActive(visible);
}

// Rounds instead of truncating, so a float of 59.9999 reads as 60 and not 59.
int DebreifingView::Reward() const {
    return static_cast<int>(std::lround(coins.Value()));
}

void DebreifingView::SetRewardAnimated(int value) {
    coins.AnimateTo(static_cast<float>(value));
}

// Adds local positions from the reward icon up to, but not including, this view, which gives a
// point relative to the view. An icon at (10, 5) in a panel at (100, -40) gives (110, -35). Parent
// scale and rotation do not enter the sum, and without an icon the result is the origin.
engine::Vector3 DebreifingView::GetCoinsSpawnPoint() const {
    engine::Vector3 p{0.0f};
    for (engine::Transform* t = rewardIcon.Get(); t && t != transform(); t = t->parent())
        p += t->localPosition();
    return p;
}

}  // namespace fw
