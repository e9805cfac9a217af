/*
 * Shows one of two buttons and turns a press into a request event for the opposite state. Show
 * records the state in showsActive and applies it to both objects; Start, OnEnable and the view's
 * deferred step feed it from the profile, and a press flips it. Play start hides both buttons but
 * leaves showsActive alone. The play subscription lasts from enable to disable, while the click
 * handlers stay until the object is destroyed.
 */
#include "feedback/haptics/taptic_selector.h"

#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_user_config.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/view_loader.h"

#include <fmt/format.h>

namespace fw {

void TapticSelector::Start() {
    // Hooking happens only once, so the button references must be set by now; a button assigned
    // later gets no click handler.
    HookButtons();
    const auto* profile = engine::FindObjectOfType<IUserConfig>();
    // Without a profile the toggle starts as on.
    Show(profile ? profile->TapticIsActive() : true);
}

void TapticSelector::OnEnable() {
    if (auto* play = engine::FindObjectOfType<IPlayController>())
        subscriptions.Add(play->StartPlaying(), this, &TapticSelector::PlayController_StartPlaying);
    // The lobby's view is switched off while a race runs and on again when it opens: the
    // buttons play start hid come back then, matching the switch as it is now.
    ShowProfileState();
}

void TapticSelector::OnDisable() {
    subscriptions.Clear();
}

void TapticSelector::OnDestroy() {
    clicks.Clear();
}

void TapticSelector::ShowProfileState() {
    // Unlike in Start, a missing profile leaves the shown state as it is.
    if (const auto* profile = engine::FindObjectOfType<IUserConfig>())
        Show(profile->TapticIsActive());
}

void TapticSelector::HookButtons() {
    // A second handler on the same button would send two requests for one press.
    if (hooked) return;
    hooked = true;
    // The "on" button shows while vibration is on, so pressing it asks for off, and back.
    if (auto* on = onButton ? onButton->GetComponent<ui::Button>() : nullptr)
        clicks += on->onClick.Add([this](void*) { SendRequest(false); });
    if (auto* off = offButton ? offButton->GetComponent<ui::Button>() : nullptr)
        clicks += off->onClick.Add([this](void*) { SendRequest(true); });
}

void TapticSelector::SendRequest(bool value) {
    tapticRequestActive.Invoke(this, UIRequestTapticActivate(value));
    // The flip inverts showsActive and does not look at value, so value must be the opposite of
    // the shown state. Both buttons keep to this: "on" is up while showsActive is true and sends
    // false.
    ChangeActiveStatus();
}

void TapticSelector::ChangeActiveStatus() {
    Show(!showsActive);
}

void TapticSelector::Show(bool active) {
    showsActive = active;
    if (auto* on = onButton.Get()) on->SetActive(active);
    if (auto* off = offButton.Get()) off->SetActive(!active);
}

void TapticSelector::PlayController_StartPlaying(void*, const LevelArgs&) {
    if (auto* on = onButton.Get()) on->SetActive(false);
    if (auto* off = offButton.Get()) off->SetActive(false);
}

void TapticSelector::RegisterViewComponent() {
    ui::ViewLoader::Register(
        "TapticSelector",
        [](engine::GameObject& object, const nlohmann::json& fields,
           ui::ViewBuildContext& context) -> engine::Component* {
            auto* selector = object.AddComponent<TapticSelector>();
            engine::Ref<TapticSelector> self(selector);
            engine::GameObject* from = &object;
            auto name = [&fields](const char* field) {
                auto it = fields.find(field);
                return it != fields.end() && it->is_string() ? it->get<std::string>()
                                                             : std::string();
            };
            // The two names are read now and stored in the step by value, so it does not need the
            // JSON fields when it runs.
            context.Defer([self, from, &context, on = name("onButton"), off = name("offButton")] {
                if (!self) return;
                auto find = [&](const std::string& n) -> engine::GameObject* {
                    engine::Transform* t = n.empty() ? nullptr : context.Resolve(n, *from);
                    // An empty name is reported just like one that cannot be resolved. Either way
                    // the reference stays null, and the methods that use it skip that button.
                    if (!t) context.Error(fmt::format("TapticSelector: no button '{}'", n));
                    return t ? t->gameObject() : nullptr;
                };
                self->onButton = find(on);
                self->offButton = find(off);
                // An enable that came before this step had no buttons to switch, so the state is
                // applied again.
                self->ShowProfileState();
            });
            return selector;
        });
}

}  // namespace fw
