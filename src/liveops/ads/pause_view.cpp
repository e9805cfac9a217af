/*
 * Runs the pause panel: Show stops the game's time, opens the panel and asks for the adverts, and
 * Close starts time again and takes the panel and native advert away. Both buttons end in Close;
 * the one in pauseBtn goes through Exit, which also tells the listeners. References not set in the
 * scene are filled in by name, in a deferred step of the view factory.
 */
#include "liveops/ads/pause_view.h"

#include "liveops/ads/kx_ads_manager.h"
#include "liveops/ads/origin_ads_rect.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/view_loader.h"

namespace fw {

PauseView* PauseView::instance = nullptr;
float PauseView::tmpTimeScale = 1.0f;

void PauseView::Awake() {
    instance = this;
}

void PauseView::Start() {
    // Guards against adding the click handlers twice, which would make one tap run Exit or Close
    // two times.
    if (started) return;
    started = true;
    if (auto* b = pauseBtn.Get()) b->onClick.Add([this](void*) { Exit(); });
    if (auto* b = cancelBtn.Get()) b->onClick.Add([this](void*) { Close(); });
    // Start runs the first time the panel is shown, so a panel first shown then stays up.
    if (!isShowing) Hide();
}

void PauseView::OnDestroy() {
    // Cleared only if it still points here, so a newer panel's registration survives the end of an
    // older one.
    if (instance == this) instance = nullptr;
}

void PauseView::Show() {
    if (!isShowing) {
        tmpTimeScale = engine::Time::timeScale();
        engine::Time::SetTimeScale(0.0f);
    }
    PanelBase::Show();
    if (auto* ads = KXAdsManager::instance) {
        ads->showInterstitial(IKXAdsManager::pause);
        // The manager is asked only when the panel has no slot, so the native advert is opened
        // through one path.
        if (!originAds) ads->showOriginAds();
    }
    if (auto* slot = originAds.Get()) slot->ShowAds();
    if (auto* blocker = disableUiView.Get()) blocker->SetActive(true);
}

void PauseView::Exit() {
    // Close comes first, so time already runs at scale 1 when the listeners are called.
    Close();
    OnExitClick().Invoke(this);
}

void PauseView::Close() {
    engine::Time::SetTimeScale(1.0f);
    Hide();
    // The same choice as in Show, so the advert is closed by the side that opened it. CloseAds on
    // the slot leaves the advert alone if another slot holds it by now.
    if (auto* slot = originAds.Get())
        slot->CloseAds();
    else if (auto* ads = KXAdsManager::instance)
        ads->hideOriginAds();
    if (auto* blocker = disableUiView.Get()) blocker->SetActive(false);
}

void PauseView::RegisterViewComponent() {
    ui::ViewLoader::Register(
        "PauseView",
        [](engine::GameObject& object, const nlohmann::json& fields,
           ui::ViewBuildContext& context) -> engine::Component* {
            auto* view = object.AddComponent<PauseView>();
            // The deferred step keeps a Ref rather than the bare pointer, so it can notice that
            // the view is gone and stop.
            engine::Ref<PauseView> self(view);
            engine::GameObject* from = &object;
            auto name = [&fields](const char* field) {
                auto it = fields.find(field);
                // A missing or non-string field gives an empty name, and the matching reference is
                // left null or as it was; Start, Show and Close test each one before use.
                return it != fields.end() && it->is_string() ? it->get<std::string>()
                                                             : std::string();
            };
            // The context is captured by reference, so it has to outlive the deferred step; the
            // names are copied into the lambda.
            context.Defer([self, from, &context, pause = name("pauseBtn"),
                           cancel = name("cancelBtn"), blocker = name("disableUiView"),
                           slot = name("originAds")] {
                if (!self) return;
                auto button = [&](const std::string& n) -> ui::Button* {
                    auto* t = n.empty() ? nullptr : context.Resolve(n, *from);
                    return t ? t->gameObject()->GetComponent<ui::Button>() : nullptr;
                };
                self->pauseBtn = button(pause);
                self->cancelBtn = button(cancel);
                if (auto* t = blocker.empty() ? nullptr : context.Resolve(blocker, *from))
                    self->disableUiView = t->gameObject();
                if (auto* t = slot.empty() ? nullptr : context.Resolve(slot, *from))
                    self->originAds = t->gameObject()->GetComponent<OriginAdsRect>();
            });
            return view;
        });
}

}  // namespace fw
