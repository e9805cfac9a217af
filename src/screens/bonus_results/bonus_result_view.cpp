/*
 * Gives both result views their common behaviour: it binds the layout's widgets, forwards clicks
 * to virtual hooks, writes the captions and rolls the reward number. Show and Hide leave the
 * movement to the panel slide, and both end in Finished, which records the screen size and runs
 * the pending completion callback. Update drives the number and puts resting bars back in place
 * when the screen changes. A widget missing from the layout stays null and is skipped where it is
 * used.
 */
#include "screens/bonus_results/bonus_result_view.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/view_layout.h"

#include <fmt/format.h>

namespace fw {

void BonusResultView::Awake() {
    UIElement::Awake();
    auto* layout = GetComponent<ui::ViewLayout>();
    if (!layout) {
        engine::Log::Error("[{}] the view has no layout", gameObject()->name());
        return;
    }
    top = layout->Find<ui::Widget>("Top");
    bottom = layout->Find<ui::Widget>("Bottom");
    rewardIcon = layout->Find<ui::Widget>("RewardIcon");
    trackLabel = layout->Find<ui::Label>("TrackLabel");
    rewardCaption = layout->Find<ui::Label>("RewardCaption");
    rewardValue = layout->Find<ui::Label>("RewardValue");
    distanceCaption = layout->Find<ui::Label>("DistanceCaption");
    distanceValue = layout->Find<ui::Label>("DistanceValue");
    primary = layout->Find<UIButtonTrigger>(PrimaryName());
    secondary = layout->Find<UIButtonTrigger>(SecondaryName());
    slide.Bind(this, top.Get(), bottom.Get());
    // The display callback holds its own reference to the label instead of the view, and checks it
    // on each call.
    engine::Ref<ui::Label> label = rewardValue;
    coins.OnChangeDisplay([label](int value) {
        if (label) label->SetText(RewardText(value));
    });
    if (primary) primaryClick = primary->EventClick.Add([this](void*) { OnPrimaryClick(); });
    if (secondary)
        secondaryClick = secondary->EventClick.Add([this](void*) { OnSecondaryClick(); });
}

void BonusResultView::OnDestroy() {
    slide.Kill();
    coins.Release();
}

void BonusResultView::Update() {
    coins.Execute(engine::Time::deltaTime());
    // A new screen size or safe area puts the bars at their shown places at once.
    const int h = Height();
    const ScreenSafeInsets insets = SafeInsets();
    // Moving bars are left to their tweens. A height of -1 means nothing is recorded yet, so that
    // frame only stores the values.
    if ((h != shownHeight || insets != shownInsets) && !slide.IsMoving() && shownHeight >= 0)
        slide.PlaceShown();
    if (!slide.IsMoving()) {
        shownHeight = h;
        shownInsets = insets;
    }
}

std::string BonusResultView::Text(TextId id) const {
    // Without a text loader the id's own name is shown.
    return texts ? texts->Get(id) : std::string(TextIdName(id));
}

void BonusResultView::Show() {
    // Both buttons start hidden on each showing; whoever shows the view decides when to bring them
    // up.
    ShowPrimaryButton(false);
    ShowSecondaryButton(false);
    OnShow();
    shownHeight = -1;
    slide.SlideIn([this] {
        EventShown.Invoke(this);
        Finished();
    });
}

void BonusResultView::Hide() {
    OnHide();
    slide.SlideOut([this] { Finished(); });
}

void BonusResultView::Finished() {
    shownHeight = Height();
    shownInsets = SafeInsets();
    // Taken out before the call, so the callback can register a new one for the next show or hide.
    auto callback = std::move(completeCallback);
    completeCallback = nullptr;
    if (callback) callback();
}

void BonusResultView::SetTrack(int bonusTrack) {
    // The format can come from the layout, so fmt parses it at run time. With the default format,
    // track 3 becomes the text followed by [FFC500]3[-].
    SetTrackCaption(
        fmt::format(fmt::runtime(trackFormat), Text(TextId::BonusTrackNumber), bonusTrack));
}

void BonusResultView::SetTrackCaption(const std::string& caption) {
    if (trackLabel) trackLabel->SetText(caption);
}

void BonusResultView::SetDistance(int metres) {
    if (distanceCaption) distanceCaption->SetText(Text(TextId::Distance));
    if (distanceValue) distanceValue->SetText(DistanceText(metres));
}

void BonusResultView::SetReward(int value) {
    if (rewardCaption) rewardCaption->SetText(Text(TextId::Reward));
    coins.SetValue(static_cast<float>(value));
}

int BonusResultView::Reward() const {
    // The amount passes through a float, which keeps whole numbers exact up to 16,777,216.
    return static_cast<int>(std::lround(coins.Value()));
}

void BonusResultView::AnimateReward(int value) {
    coins.AnimateTo(static_cast<float>(value));
}

engine::Vector3 BonusResultView::GetCoinsSpawnPoint() const {
    // The icon's local positions added up to the view.
    engine::Vector3 p{0.0f};
    // Adds positions only, without scale or rotation: an icon at (20, -5) in a bar at (0, -500)
    // gives (20, -505), plus the view's own position. Without an icon the result is the view's
    // position.
    for (const engine::Transform* node = rewardIcon ? rewardIcon->transform() : nullptr;
         node && node != transform(); node = node->parent())
        p += node->localPosition();
    return p + transform()->localPosition();
}

void BonusResultView::ShowPrimaryButton(bool visible) {
    if (primary) primary->SetActive(visible);
}

void BonusResultView::ShowSecondaryButton(bool visible) {
    if (secondary) secondary->SetActive(visible);
}

std::string BonusResultView::RewardText(int value) {
    // Zero is handled apart because FormatGrouped pads single digits and would write "00".
    return value == 0 ? std::string("0") : FormatGrouped(value);
}

std::string BonusResultView::DistanceText(int metres) {
    return (metres == 0 ? std::string("0") : FormatGrouped(metres)) + "m";
}

}  // namespace fw
