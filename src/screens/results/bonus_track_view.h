#pragma once
// The bonus-track progress screen: a bar that fills from the progress at the start of the track
// to the progress now, with a marker line at the fill's edge and the percentage; a sparkle when a
// fill ends; and the three buttons (continue, play the bonus track, fill it through an advert),
// all hidden until the controller offers them. Each callback runs once per showing.
#include "contracts/screens/i_text_loader.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/framework/ui_element.h"

#include <functional>
#include <vector>

namespace fw {

class BonusTrackView : public UIElement {
public:
    static constexpr float kFillDuration = 0.75f;  // s
    static constexpr float kLineFade = 0.25f;      // s
    static constexpr float kShowFade = 0.25f;      // s

    engine::Ref<ui::Label> titleLabel, percentLabel;
    engine::Ref<UIButtonTrigger> continueButton, playButton, addButton;
    engine::Ref<ui::Sprite> sprFill, sprLine;
    // The sparkles played when a fill ends.
    std::vector<engine::Ref<ui::Sprite>> particles;
    engine::Vector2 lineLowerPosition{-300.0f, 0.0f};
    engine::Vector2 lineUpperPosition{300.0f, 0.0f};
    ITextLoader* textLoader = nullptr;

    // The layout component "BonusTrackView" ("lineLowerPosition", "lineUpperPosition": [x, y]).
    static void RegisterViewComponent();

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void OnComplete(std::function<void()> callback) { completeCallback = std::move(callback); }
    void OnContinue(std::function<void()> callback) { continueCallback = std::move(callback); }
    void OnPlay(std::function<void()> callback) { playCallback = std::move(callback); }
    void OnAdd(std::function<void()> callback) { addCallback = std::move(callback); }

    void SetProgress(float value);
    void SetTotal(float value);
    float CurrentProgress() const { return currentProgress; }
    float TotalProgress() const { return totalProgress; }
    // Moves the shown progress to `value` (0.75 s, ease-out sine); `filled` runs once at the end.
    void FillProgress(float value, std::function<void()> filled);
    bool IsFilling() const { return fill.IsActive(); }

    void ShowContinueButton(bool visible);
    void ShowPlayButton(bool visible);
    void ShowAddButton(bool visible);

private:
    void UpdateVisual();
    void FillEnded();
    void Sparkle();
    static void Run(std::function<void()>& callback);

    float currentProgress = 0.0f;
    float totalProgress = 1.0f;
    std::function<void()> continueCallback, playCallback, addCallback, filledCallback,
        completeCallback;
    std::vector<engine::ScopedConnection> hooks;
    tween::Tween fill, lineFade, showFade;
    std::vector<tween::Tween> sparkles;
};

}  // namespace fw
