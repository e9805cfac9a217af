/*
 * Switches a button, its widget group and an optional linked group on or off together, driven by a
 * timed question to the ads manager. Awake finds or adds the groups and puts them in the hidden
 * state, Update polls, and SetInteractable applies each change of state. Polling needs a button, a
 * place and enableCheck; without enableCheck the button is left shown.
 */
#include "liveops/ads/button_ads_available.h"

#include "contracts/liveops/i_kx_ads_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/ui/button.h"
#include "platform/ui/view_loader.h"
#include "platform/ui/widget.h"

namespace fw {

namespace {

// The transparency and touch of an object's widget, as one group: the alpha passes down to
// everything below it.
void ApplyGroup(ui::Widget* group, bool on) {
    if (!group) return;
    group->SetAlpha(on ? 1.0f : 0.0f);
    group->raycastTarget = on;
}

}  // namespace

void ButtonAdsAvailable::Awake() {
    btn = GetComponent<ui::Button>();
    canvasGroup = GetComponent<ui::Widget>();
    // The group is added when the object has no widget, so the alpha can be set without a check
    // below.
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<ui::Widget>();
    canvasGroup->SetAlpha(enableCheck ? 0.0f : 1.0f);
    if (auto* root = connectInteractableRoot.Get()) {
        connectInteractableRootCanvasGroup = root->gameObject()->GetComponent<ui::Widget>();
        if (!connectInteractableRootCanvasGroup)
            connectInteractableRootCanvasGroup = root->gameObject()->AddComponent<ui::Widget>();
    }
    // The interactable flag starts as true, so this call passes the equality test in
    // SetInteractable and really hides and disables everything.
    if (enableCheck) SetInteractable(false);
}

IKXAdsManager* ButtonAdsAvailable::AdsManager() const {
    return engine::FindObjectOfType<IKXAdsManager>();
}

void ButtonAdsAvailable::Update() {
    if (!enableCheck || !btn || place.empty()) return;
    curTime += engine::Time::deltaTime();
    // curTime starts equal to targetTime, so the first frame passes at once; afterwards 2 s must
    // add up again from zero.
    if (curTime < targetTime) return;
    curTime = 0.0f;
    auto* ads = AdsManager();
    // A missing manager counts as no advert, and the button stays hidden until a later check
    // succeeds.
    SetInteractable(ads && ads->isRewardedAvailable(place));
}

void ButtonAdsAvailable::SetInteractable(bool value) {
    // Repeated answers stop here, so the manager is told about the button only when it turns on,
    // not at every check.
    if (interactable == value) return;
    interactable = value;
    ApplyGroup(canvasGroup.Get(), value);
    ApplyGroup(connectInteractableRootCanvasGroup.Get(), value);
    if (value) {
        if (auto* ads = AdsManager()) ads->OnShowRewardedVideoBtn(place);
        // Clearing the flag ends the polling; a later call with false hides the button but does
        // not start the checks again.
        enableCheck = false;
    }
    if (auto* b = btn.Get()) b->SetIsEnabled(value);
}

void ButtonAdsAvailable::RegisterViewComponent() {
    ui::ViewLoader::Register(
        "ButtonAdsAvailable",
        [](engine::GameObject& object, const nlohmann::json& fields,
           ui::ViewBuildContext& context) -> engine::Component* {
            auto* c = object.AddComponent<ButtonAdsAvailable>();
            if (auto it = fields.find("place"); it != fields.end() && it->is_string())
                c->place = it->get<std::string>();
            if (auto it = fields.find("enableCheck"); it != fields.end() && it->is_boolean())
                c->enableCheck = it->get<bool>();
            if (auto it = fields.find("connectInteractableRoot");
                it != fields.end() && it->is_string()) {
                const std::string name = it->get<std::string>();
                engine::Ref<ButtonAdsAvailable> self(c);
                engine::GameObject* from = &object;
                // The name is resolved in a deferred step, as the object it means may not be built
                // yet, and the reference is tested because the component may be gone by then.
                context.Defer([self, name, from, &context] {
                    if (self) self->connectInteractableRoot = context.Resolve(name, *from);
                });
            }
            return c;
        });
}

}  // namespace fw
