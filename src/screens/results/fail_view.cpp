/*
 * Shows the lose title, captions and buttons and passes a click on to the callback set for it.
 * Awake finds the parts in the layout, Show hooks the clicks, fills in the texts and slides the
 * panels in, and Hide unhooks before sliding them out. The two callbacks are one choice: taking
 * either one empties both.
 */
#include "screens/results/fail_view.h"

#include "contracts/liveops/i_kx_ads_manager.h"
#include "platform/game_object.h"
#include "platform/ui/view_layout.h"
#include "platform/ui/view_loader.h"
#include "screens/results/result_texts.h"

#include <fmt/format.h>

namespace fw {

namespace {}  // namespace

void FailView::RegisterViewComponent() {
    ui::ViewLoader::Register("FailView",
                             [](engine::GameObject& go, const nlohmann::json& j,
                                ui::ViewBuildContext&) -> engine::Component* {
                                 auto* view = go.AddComponent<FailView>();
                                 // A missing or non-string value leaves the format empty, and
                                 // SetTrack then uses its own.
                                 if (auto it = j.find("trackFormat");
                                     it != j.end() && it->is_string())
                                     view->trackFormat = it->get<std::string>();
                                 return view;
                             });
}

void FailView::Awake() {
    UIElement::Awake();
    auto* layout = GetComponent<ui::ViewLayout>();
    if (!layout) return;
    loseLabel = layout->Find<ui::Label>("LoseLabel");
    trackLabel = layout->Find<ui::Label>("TrackLabel");
    restartButton = layout->Find<UIButtonTrigger>("RestartButton");
    reviveButton = layout->Find<UIButtonTrigger>("ReviveButton");
    BindPanels(*layout);
}

void FailView::OnDestroy() {
    // The click handlers hold a bare this, so they go before the view does.
    hooks.clear();
    ResultView::OnDestroy();
}

void FailView::Show() {
    // A second Show without a Hide keeps the existing hooks, so a click is not handled twice.
    if (hooks.empty()) {
        if (restartButton)
            hooks.emplace_back(restartButton->EventClick.Add([this](void*) { RestartClicked(); }));
        if (reviveButton)
            hooks.emplace_back(reviveButton->EventClick.Add([this](void*) { ReviveClicked(); }));
    }
    if (loseLabel) loseLabel->SetText(ResultTexts::Localized(textLoader, TextId::Lose));
    if (restartButton)
        restartButton->SetCaption(ResultTexts::Localized(textLoader, TextId::Restart));
    if (reviveButton)
        reviveButton->SetCaption(ResultTexts::Localized(textLoader, TextId::ReviveRV));
    // Both start hidden; the owner turns on what it offers after this call.
    ShowReviveButton(false);
    ShowRestartButton(false);
    ShowPanels();
}

void FailView::Hide() {
    hooks.clear();
    HidePanels();
}

void FailView::RestartClicked() {
    auto callback = std::move(restartCallback);
    // A moved-from std::function has no defined content, so it is emptied explicitly before
    // anything runs.
    restartCallback = nullptr;
    // One answer per showing: a revive pressed while the restart's cover fades in would reload
    // the track twice.
    if (!callback) return;
    reviveCallback = nullptr;
    callback();
    if (auto* ads = engine::FindObjectOfType<IKXAdsManager>())
        ads->showInterstitial(IKXAdsManager::level_fail);
}

void FailView::ReviveClicked() {
    auto callback = std::move(reviveCallback);
    reviveCallback = nullptr;
    if (!callback) return;
    // A refused advert still restarts the track, since FailController then calls its own
    // View_Restart and not this callback.
    restartCallback = nullptr;
    callback();
}

void FailView::SetTrack(int track) {
    if (!trackLabel) return;
    // {0} is the track word and {1} the number: the word Track and 7 give "Track 7" with the
    // fallback.
    const std::string format = trackFormat.empty() ? "{0} {1}" : trackFormat;
    trackLabel->SetText(fmt::format(fmt::runtime(format),
                                    ResultTexts::Localized(textLoader, TextId::Track), track));
}

void FailView::ShowReviveButton(bool visible) {
    if (reviveButton) reviveButton->SetActive(visible);
}

void FailView::ShowRestartButton(bool visible) {
    if (restartButton) restartButton->SetActive(visible);
}

}  // namespace fw
