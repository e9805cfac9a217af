/*
 * Draws the bonus-track progress bar and plays its animations. FillProgress tweens currentProgress
 * by way of SetProgress, each step redraws through UpdateVisual, and FillEnded then sparkles,
 * settles the marker line and runs the stored callback. Show and Hide share one fade tween and one
 * completion callback. The tween lambdas hold a Ref and test it before use, while the button
 * handlers capture `this` and so live in `hooks`, which Hide and OnDestroy clear. Widgets are
 * bound in Awake, and one the layout lacks is skipped.
 */
#include "screens/results/bonus_track_view.h"

#include "platform/game_object.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/view_layout.h"
#include "platform/ui/view_loader.h"
#include "screens/results/result_texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// Accepts only an array of exactly two numbers: [-250, 10] gives a vector, while [1, 2, 3] or a
// missing key gives nothing, so the caller keeps the member's default.
std::optional<engine::Vector2> ReadVector2(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return std::nullopt;
    return engine::Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
}

}  // namespace

void BonusTrackView::RegisterViewComponent() {
    ui::ViewLoader::Register("BonusTrackView",
                             [](engine::GameObject& go, const nlohmann::json& j,
                                ui::ViewBuildContext&) -> engine::Component* {
                                 auto* view = go.AddComponent<BonusTrackView>();
                                 if (auto v = ReadVector2(j, "lineLowerPosition"))
                                     view->lineLowerPosition = *v;
                                 if (auto v = ReadVector2(j, "lineUpperPosition"))
                                     view->lineUpperPosition = *v;
                                 return view;
                             });
}

// Looks the widgets up by name in the ViewLayout on the same object. Without a layout they all
// stay null, which the later null tests turn into no-ops.
void BonusTrackView::Awake() {
    UIElement::Awake();
    auto* layout = GetComponent<ui::ViewLayout>();
    if (!layout) return;
    titleLabel = layout->Find<ui::Label>("Title");
    percentLabel = layout->Find<ui::Label>("Percent");
    continueButton = layout->Find<UIButtonTrigger>("ContinueButton");
    playButton = layout->Find<UIButtonTrigger>("PlayButton");
    addButton = layout->Find<UIButtonTrigger>("AddButton");
    sprFill = layout->Find<ui::Sprite>("Fill");
    sprLine = layout->Find<ui::Sprite>("Line");
    // Numbering starts at 1 and stops at the first gap: Sparkle1, Sparkle2 and Sparkle4 bind two
    // sprites.
    for (int i = 1; layout->Contains(fmt::format("Sparkle{}", i)); ++i)
        particles.push_back(layout->Find<ui::Sprite>(fmt::format("Sparkle{}", i)));
    // One tween slot per sprite; Sparkle uses the same index for both vectors, so their sizes must
    // match.
    sparkles.resize(particles.size());
}

void BonusTrackView::OnDestroy() {
    hooks.clear();
    fill.Kill();
    lineFade.Kill();
    showFade.Kill();
    for (auto& s : sparkles) s.Kill();
}

// Empties the stored callback before calling it, so a second click finds nothing to run and a new
// callback installed from inside the call is kept. The explicit nullptr is needed because a
// moved-from std::function has no guaranteed state.
void BonusTrackView::Run(std::function<void()>& callback) {
    auto c = std::move(callback);
    callback = nullptr;
    if (c) c();
}

void BonusTrackView::Show() {
    // Connects only when nothing is connected, so a second Show without a Hide between them does
    // not make a click fire twice.
    if (hooks.empty()) {
        if (continueButton)
            hooks.emplace_back(continueButton->EventClick.Add([this](void*) {
                // The rival buttons go before the callback runs, so whatever the callback shows or
                // hides afterwards stands.
                ShowAddButton(false);
                ShowPlayButton(false);
                Run(continueCallback);
            }));
        if (playButton)
            hooks.emplace_back(playButton->EventClick.Add([this](void*) {
                ShowAddButton(false);
                ShowContinueButton(false);
                Run(playCallback);
            }));
        if (addButton)
            hooks.emplace_back(addButton->EventClick.Add([this](void*) {
                ShowPlayButton(false);
                ShowContinueButton(false);
                Run(addCallback);
            }));
    }
    if (titleLabel)
        titleLabel->SetText(ResultTexts::Localized(textLoader, TextId::BonusTrackHeader));
    if (continueButton)
        continueButton->SetCaption(ResultTexts::Localized(textLoader, TextId::NoThanks));
    if (playButton)
        playButton->SetCaption(ResultTexts::Localized(textLoader, TextId::BonusTrackAvailable));
    if (addButton)
        addButton->SetCaption(ResultTexts::Localized(textLoader, TextId::BonusTrackUnlock));
    ShowContinueButton(false);
    ShowPlayButton(false);
    ShowAddButton(false);
    for (auto& p : particles)
        if (p) p->SetAlpha(0.0f);
    SetActive(true);
    SetAlpha(0.0f);
    engine::Ref<BonusTrackView> self(this);
    // A Hide fade still running must be stopped here, or its completion would deactivate the view
    // just shown.
    showFade.Kill();
    showFade = tween::TweenModule::Tweens()
                   .FromTo<float>(
                       [self](float a) {
                           if (self) self->SetAlpha(a);
                       },
                       0.0f, 1.0f, kShowFade)
                   .SetEase(tween::Ease::OutSine)
                   .OnComplete([self] {
                       // The completion callback is shared with Hide and used up by the first fade
                       // that ends, so a caller who wants to hear about both has to set it again
                       // in between.
                       if (self) Run(self->completeCallback);
                   });
}

// Clicks are disconnected at once, before the fade has ended. The fade starts from the current
// alpha, so hiding halfway through the fade-in does not jump to full opacity first.
void BonusTrackView::Hide() {
    hooks.clear();
    fill.Kill();
    engine::Ref<BonusTrackView> self(this);
    showFade.Kill();
    showFade = tween::TweenModule::Tweens()
                   .To<float>([self] { return self ? self->Alpha() : 0.0f; },
                              [self](float a) {
                                  if (self) self->SetAlpha(a);
                              },
                              0.0f, kShowFade)
                   .SetEase(tween::Ease::InSine)
                   .OnComplete([self] {
                       if (!self) return;
                       // Deactivation comes before the callback, so a callback that shows the view
                       // again is not undone.
                       self->SetActive(false);
                       Run(self->completeCallback);
                   });
}

// Stores the value unclamped; only the drawing in UpdateVisual is limited to 0..1. A running fill
// keeps writing here and replaces a value set by hand.
void BonusTrackView::SetProgress(float value) {
    currentProgress = value;
    UpdateVisual();
}

void BonusTrackView::SetTotal(float value) {
    totalProgress = value;
    UpdateVisual();
}

// `value` is in the units of the total, not a fraction: with a total of 5, going from 2 to 4 moves
// the bar from 40% to 80%. A new call replaces both the running tween and its callback, so the
// earlier callback is dropped.
void BonusTrackView::FillProgress(float value, std::function<void()> filled) {
    filledCallback = std::move(filled);
    fill.Kill();
    engine::Ref<BonusTrackView> self(this);
    fill = tween::TweenModule::Tweens()
               .To<float>([self] { return self ? self->currentProgress : 0.0f; },
                          [self](float p) {
                              if (self) self->SetProgress(p);
                          },
                          value, kFillDuration)
               .SetEase(tween::Ease::OutSine)
               .OnComplete([self] {
                   if (self) self->FillEnded();
               });
}

// Decides whether the marker line stays. A full bar, such as 5 of 5, fades it out from its current
// alpha; 4 of 5 puts it back to full alpha, after stopping any older fade that would keep dimming
// it. A total of 0 counts as empty.
void BonusTrackView::FillEnded() {
    Sparkle();
    const float amount = totalProgress > 0.0f ? currentProgress / totalProgress : 0.0f;
    if (sprLine) {
        lineFade.Kill();
        if (amount >= 1.0f) {
            engine::Ref<ui::Sprite> line = sprLine;
            lineFade = tween::TweenModule::Tweens().To<float>(
                [line] { return line ? line->Alpha() : 0.0f; },
                [line](float a) {
                    if (line) line->SetAlpha(a);
                },
                0.0f, kLineFade);
        } else {
            sprLine->SetAlpha(1.0f);
        }
    }
    // Comes last so the callback can start another fill without the steps above acting on the new
    // one.
    Run(filledCallback);
}

// Each sprite grows from 0.6 to 1.4 scale while fading from opaque to clear; halfway it has scale
// 1.0 and alpha 0.5. Starts are staggered by 0.05 s, so the fourth sprite waits 0.15 s.
void BonusTrackView::Sparkle() {
    for (std::size_t i = 0; i < particles.size(); ++i) {
        engine::Ref<ui::Sprite> p = particles[i];
        if (!p) continue;
        // Stops the previous burst, so two tweens never write to the same sprite.
        sparkles[i].Kill();
        sparkles[i] = tween::TweenModule::Tweens()
                          .FromTo<float>(
                              [p](float t) {
                                  if (!p) return;
                                  p->SetAlpha(1.0f - t);
                                  const float s = 0.6f + 0.8f * t;
                                  p->transform()->SetLocalScale({s, s, 1.0f});
                              },
                              0.0f, 1.0f, 0.6f)
                          .SetDelay(0.05f * static_cast<float>(i))
                          .SetEase(tween::Ease::OutQuad);
    }
}

// Derives all three widgets from one clamped fraction so they agree. With the default end points,
// 3 of 4 gives 0.75: the line sits at x = -300 + 600 * 0.75 = 150 and the label reads 75%. The
// line keeps its own z. The percentage is rounded, so 0.996 already reads 100% although FillEnded
// does not treat it as full.
void BonusTrackView::UpdateVisual() {
    const float amount =
        std::clamp(totalProgress > 0.0f ? currentProgress / totalProgress : 0.0f, 0.0f, 1.0f);
    if (sprFill) sprFill->SetFillAmount(amount);
    if (sprLine) {
        const engine::Vector2 p =
            lineLowerPosition + (lineUpperPosition - lineLowerPosition) * amount;
        engine::Vector3 old = sprLine->transform()->localPosition();
        sprLine->transform()->SetLocalPosition({p.x, p.y, old.z});
    }
    if (percentLabel)
        percentLabel->SetText(fmt::format("{0}%", static_cast<int>(std::lround(amount * 100.0f))));
}

void BonusTrackView::ShowContinueButton(bool visible) {
    if (continueButton) continueButton->SetActive(visible);
}

void BonusTrackView::ShowPlayButton(bool visible) {
    if (playButton) playButton->SetActive(visible);
}

void BonusTrackView::ShowAddButton(bool visible) {
    if (addButton) addButton->SetActive(visible);
}

}  // namespace fw
