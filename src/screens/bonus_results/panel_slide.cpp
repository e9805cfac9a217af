/*
 * Moves a view's top and bottom bars between places just off the screen and their resting places,
 * fades the view alongside, and formats whole numbers with separators. SlideIn and SlideOut stop
 * an earlier move and pass to Move, which starts the tweens. A count of bars still under way
 * decides when the move is over and the caller's callback runs. Bind has to come first, since
 * without a view neither slide does anything.
 */
#include "screens/bonus_results/panel_slide.h"

#include "platform/game_object.h"
#include "platform/tween/tween_module.h"

#include <cstdlib>
#include <string>

namespace fw {

namespace {

void SetY(ui::Widget* w, float y) {
    if (!w) return;
    engine::Vector3 p = w->transform()->localPosition();
    w->transform()->SetLocalPosition({p.x, y, p.z});
}

float GetY(const ui::Widget* w) {
    return w ? w->transform()->localPosition().y : 0.0f;
}

}  // namespace

// The shown bars rest inside the safe area, off the notch and the home indicator.
float PanelSlide::TopShownY(float H, float t) {
    // Places are centres measured from the middle of the screen. For H 1000, t 100 and no inset
    // this is 460, so the bar's upper edge lies 10 past the screen's; an inset of 44 lowers it to
    // 416.
    return H / 2 - t / 2 + 10 - UIElement::SafeInsets().top;
}
float PanelSlide::TopHiddenY(float H, float t) {
    return H / 2 + t / 2;
}
float PanelSlide::BottomShownY(float H, float b) {
    // For H 1000, b 200 and no inset this is -420, so the lower edge lies 20 past the screen's.
    // The hidden place, -600, puts the upper edge exactly on the screen's edge.
    return b / 2 - H / 2 - 20 + UIElement::SafeInsets().bottom;
}
float PanelSlide::BottomHiddenY(float H, float b) {
    return -H / 2 - b / 2;
}

void PanelSlide::Bind(UIElement* aView, ui::Widget* aTop, ui::Widget* aBottom) {
    view = aView;
    top = aTop;
    bottom = aBottom;
}

float PanelSlide::H() const {
    return view ? static_cast<float>(view->Height()) : 0.0f;
}

void PanelSlide::Kill() {
    topTween.Kill();
    bottomTween.Kill();
    alphaTween.Kill();
    // Reset by hand so that IsMoving is false at once and the stopped move's count does not
    // linger.
    running = 0;
}

bool PanelSlide::IsMoving() const {
    return running > 0;
}

void PanelSlide::PlaceShown() {
    if (top) SetY(top.Get(), TopShownY(H(), static_cast<float>(top->Height())));
    if (bottom) SetY(bottom.Get(), BottomShownY(H(), static_cast<float>(bottom->Height())));
}

void PanelSlide::SlideIn(std::function<void()> done) {
    if (!view) return;
    Kill();
    view->SetActive(true);
    // The fade in Move starts from the current alpha, so an entrance has to begin at 0. SlideOut
    // sets no start values and goes on from wherever an interrupted entrance stands.
    view->SetAlpha(0.0f);
    if (top) SetY(top.Get(), TopHiddenY(H(), static_cast<float>(top->Height())));
    if (bottom) SetY(bottom.Get(), BottomHiddenY(H(), static_cast<float>(bottom->Height())));
    Move(true, std::move(done));
}

void PanelSlide::SlideOut(std::function<void()> done) {
    if (!view) return;
    Kill();
    Move(false, std::move(done));
}

void PanelSlide::Move(bool in, std::function<void()> done) {
    auto& tweens = tween::TweenModule::Tweens();
    engine::Ref<UIElement> v = view;
    // Both bars' completion handlers are copies of one lambda; the shared pointer lets them use a
    // single callback.
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    // The bars end together in practice; the later one ends the move.
    running = 2;
    auto oneEnded = [this, v, in, finish] {
        // The first bar to end takes the count from 2 to 1 and returns, the second reaches 0 and
        // finishes. On the way out the view is switched off before the callback runs.
        if (--running > 0) return;
        running = 0;
        if (!in && v) v->SetActive(false);
        auto callback = std::move(*finish);
        *finish = nullptr;
        if (callback) callback();
    };
    auto slide = [&](engine::Ref<ui::Widget> bar, bool isTop) {
        if (!bar) {
            // A missing bar counts as ended at once, so a single bar can still finish the move.
            // With neither bar the callback runs before Move returns.
            oneEnded();
            return tween::Tween();
        }
        const float h = static_cast<float>(bar->Height());
        const float target = isTop ? (in ? TopShownY(H(), h) : TopHiddenY(H(), h))
                                   : (in ? BottomShownY(H(), h) : BottomHiddenY(H(), h));
        return tweens
            .To<float>([bar] { return GetY(bar.Get()); },
                       [bar](float y) {
                           if (bar) SetY(bar.Get(), y);
                       },
                       target, kSlideDuration)
            .SetEase(tween::Ease::OutCubic)
            .SetTarget(this)
            .OnComplete(oneEnded);
    };
    topTween = slide(top, true);
    bottomTween = slide(bottom, false);
    // The fade is not counted in running, so it neither delays nor triggers the end of the move.
    alphaTween = tweens
                     .To<float>([v] { return v ? v->Alpha() : 0.0f; },
                                [v](float a) {
                                    if (v) v->SetAlpha(a);
                                },
                                in ? 1.0f : 0.0f, kFadeDuration)
                     .SetEase(in ? tween::Ease::OutSine : tween::Ease::OutCubic)
                     .SetTarget(this);
}

std::string FormatGrouped(long long value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(std::llabs(value));
    // Pads to two digits, so 5 becomes "05" and 0 becomes "00".
    if (digits.size() < 2) digits.insert(0, "0");
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 has 6 left at
        // i = 1 and 3 left at i = 4, giving "1,234,567". The i > 0 test keeps 123 from starting
        // with a comma.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[static_cast<std::size_t>(i)]);
    }
    return negative ? "-" + out : out;
}

}  // namespace fw
