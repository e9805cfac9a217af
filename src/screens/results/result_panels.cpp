/*
 * Computes where two panels rest and hide, and tweens their y between those places. Coordinates
 * have 0 at the screen's centre with y upwards, and a panel's position is its middle. Slide kills
 * the earlier tweens first, so two slides do not move the same panel, and a shared count joins the
 * ends of both slides into one call of `done`.
 */
#include "screens/results/result_panels.h"

#include "platform/game_object.h"
#include "platform/tween/tween_module.h"
#include "screens/framework/ui_element.h"

#include <algorithm>
#include <memory>

namespace fw {

namespace {

float HeightOf(const engine::Ref<ui::Widget>& w) {
    return w ? static_cast<float>(w->Height()) : 0.0f;
}

void SetY(ui::Widget* w, float y) {
    engine::Vector3 p = w->transform()->localPosition();
    w->transform()->SetLocalPosition({p.x, y, p.z});
}

}  // namespace

// The shown panels rest inside the safe area, off the notch and the home indicator.
float ResultPanels::TopShownY(float H, float h) {
    // For H 1280, h 200 and no inset: 640 - 100 + 10 = 550, so the panel's upper edge is at 650;
    // an inset of 40 lowers the result to 510.
    return H * 0.5f - h * 0.5f + kTopGap - UIElement::SafeInsets().top;
}
float ResultPanels::TopHiddenY(float H, float h) {
    // The panel's lower edge then lies exactly on the screen's top edge.
    return H * 0.5f + h * 0.5f;
}
float ResultPanels::BottomShownY(float H, float h) {
    return h * 0.5f - H * 0.5f - kBottomGap + UIElement::SafeInsets().bottom;
}
float ResultPanels::BottomHiddenY(float H, float h) {
    return -H * 0.5f - h * 0.5f;
}

ResultPanels::Gap ResultPanels::ShownGap(float H) const {
    // With H 1280, both panels 200 high and no insets the edges are 450 and -460: centre -5,
    // height 910. A missing panel counts as 0 high.
    const float topEdge = TopShownY(H, HeightOf(top)) - HeightOf(top) * 0.5f;
    const float bottomEdge = BottomShownY(H, HeightOf(bottom)) + HeightOf(bottom) * 0.5f;
    return {(topEdge + bottomEdge) * 0.5f, std::max(0.0f, topEdge - bottomEdge)};
}

void ResultPanels::SlideIn(float screenHeight, std::function<void()> done) {
    Slide(true, screenHeight, std::move(done));
}

void ResultPanels::SlideOut(float screenHeight, std::function<void()> done) {
    Slide(false, screenHeight, std::move(done));
}

void ResultPanels::PlaceShown(float H) {
    Kill();
    if (auto* w = top.Get()) SetY(w, TopShownY(H, HeightOf(top)));
    if (auto* w = bottom.Get()) SetY(w, BottomShownY(H, HeightOf(bottom)));
}

void ResultPanels::Kill() {
    topSlide.Kill();
    bottomSlide.Kill();
}

void ResultPanels::Slide(bool in, float H, std::function<void()> done) {
    Kill();
    // Counts the slides still running; the last to end runs `done`.
    auto left = std::make_shared<int>(0);
    auto finish = [left, done = std::move(done)] {
        if (--*left == 0 && done) done();
    };
    auto slide = [&](engine::Ref<ui::Widget> panel, float shown, float hidden, tween::Tween& t) {
        if (!panel) return;
        ++*left;
        // Starts at the fixed end place, not where an interrupted slide left the panel.
        SetY(panel.Get(), in ? hidden : shown);
        t = tween::TweenModule::Tweens()
                .FromTo<float>(
                    [panel](float y) {
                        if (panel) SetY(panel.Get(), y);
                    },
                    in ? hidden : shown, in ? shown : hidden, kSlideDuration)
                .SetEase(tween::Ease::OutCubic)
                .OnComplete(finish);
    };
    slide(top, TopShownY(H, HeightOf(top)), TopHiddenY(H, HeightOf(top)), topSlide);
    slide(bottom, BottomShownY(H, HeightOf(bottom)), BottomHiddenY(H, HeightOf(bottom)),
          bottomSlide);
    // With neither panel bound no tween would end, so `done` runs here at once.
    if (*left == 0) {
        ++*left;
        finish();
    }
}

}  // namespace fw
