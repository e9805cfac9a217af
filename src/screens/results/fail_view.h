#pragma once
// The fail screen of an ordinary track: the lose title, the track, and the revive (through a
// rewarded advert) and restart buttons; the panels slide and fade as on the win screen. Each of
// the two callbacks runs once per showing.
#include "contracts/screens/i_text_loader.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/ui/label.h"
#include "screens/framework/ui_button_trigger.h"
#include "screens/results/result_view.h"

#include <functional>
#include <string>
#include <vector>

namespace fw {

class FailView : public ResultView {
public:
    engine::Ref<ui::Label> loseLabel, trackLabel;
    engine::Ref<UIButtonTrigger> restartButton, reviveButton;
    // Set by the layout: the track word and the number.
    std::string trackFormat;
    ITextLoader* textLoader = nullptr;

    // The layout component "FailView" ("trackFormat"); its parts are found by their names.
    static void RegisterViewComponent();

    void Awake() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void OnRestart(std::function<void()> callback) { restartCallback = std::move(callback); }
    void OnRevive(std::function<void()> callback) { reviveCallback = std::move(callback); }

    void SetTrack(int track);
    void ShowReviveButton(bool visible);
    void ShowRestartButton(bool visible);

private:
    void RestartClicked();
    void ReviveClicked();

    std::function<void()> restartCallback;
    std::function<void()> reviveCallback;
    std::vector<engine::ScopedConnection> hooks;
};

}  // namespace fw
