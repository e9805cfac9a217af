/*
 * Stops the game through the time scale while the panel is open and puts the old scale back on
 * closing. Show and Close are a pair: what one does to the time scale, the panel and the blocking
 * object, the other undoes. Start wires the buttons, so the references, which the layout loader
 * fills in a deferred step, must be set before it runs.
 */
#include "liveops/ads/exit_view.h"

#include "liveops/ads/kx_ads_manager.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/view_loader.h"

namespace fw {

// Starts at normal speed, so a Close without an earlier Show does not stop the game.
float ExitView::tmpTimeScale = 1.0f;

void ExitView::Start() {
    // A second run would add the click handlers again, and one press would then act twice.
    if (started) return;
    started = true;
    if (auto* b = exitBtn.Get()) b->onClick.Add([this](void*) { Exit(); });
    if (auto* b = cancelBtn.Get()) b->onClick.Add([this](void*) { Close(); });
    if (auto* b = closeBtn.Get()) b->onClick.Add([this](void*) { Close(); });
    // A panel activated and shown in the same step gets its Start after Show; hiding it then would
    // close it at once with the time still stopped.
    if (!isShowing) {
        Hide();
        if (auto* blocker = disableUiView.Get()) blocker->SetActive(false);
    }
}

void ExitView::Show() {
    // The scale is stored only on the first opening: a second Show while open would store 0, and
    // Close would then leave the game frozen.
    if (!isShowing) {
        tmpTimeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
    }
    PanelBase::Show();
    if (auto* ads = KXAdsManager::instance) ads->showInterstitial(IKXAdsManager::exit_game);
    if (auto* blocker = disableUiView.Get()) blocker->SetActive(true);
}

void ExitView::Exit() {
    // Every preference is committed as it is written, so ending the run here loses nothing;
    // the player loop ends after this frame and the program returns from main.
    engine::Log::Info("[ExitView] the player quits the game");
    if (auto* app = engine::Application::TryCurrent()) app->Quit();
}

void ExitView::Close() {
    // Restores the stored value rather than 1, so a game running at 0.5 goes on at 0.5.
    engine::Time::SetTimeScale(tmpTimeScale);
    Hide();
    if (auto* blocker = disableUiView.Get()) blocker->SetActive(false);
}

void ExitView::RegisterViewComponent() {
    ui::ViewLoader::Register(
        "ExitView",
        [](engine::GameObject& object, const nlohmann::json& fields,
           ui::ViewBuildContext& context) -> engine::Component* {
            auto* view = object.AddComponent<ExitView>();
            engine::Ref<ExitView> self(view);
            engine::GameObject* from = &object;
            // A field that is absent or not a string gives an empty name, which leaves its
            // reference unset below.
            auto name = [&fields](const char* field) {
                auto it = fields.find(field);
                return it != fields.end() && it->is_string() ? it->get<std::string>()
                                                             : std::string();
            };
            // The names are read now and copied into the deferred step, which therefore does not
            // need the JSON fields to live on; the context is held by reference and must.
            context.Defer([self, from, &context, exit = name("exitBtn"), cancel = name("cancelBtn"),
                           close = name("closeBtn"), blocker = name("disableUiView")] {
                if (!self) return;
                // Gives null for an empty name, an unresolved object or one without a button;
                // Start skips such buttons.
                auto button = [&](const std::string& n) -> ui::Button* {
                    auto* t = n.empty() ? nullptr : context.Resolve(n, *from);
                    return t ? t->gameObject()->GetComponent<ui::Button>() : nullptr;
                };
                self->exitBtn = button(exit);
                self->cancelBtn = button(cancel);
                self->closeBtn = button(close);
                if (auto* t = blocker.empty() ? nullptr : context.Resolve(blocker, *from))
                    self->disableUiView = t->gameObject();
            });
            return view;
        });
}

}  // namespace fw
