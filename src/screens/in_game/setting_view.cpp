/*
 * Runs the settings panel: turns button clicks into actions, opens and closes the panel together
 * with its advert slot, and swaps toggle sprites on request. The music and vibration clicks change
 * nothing here; they raise class-wide events, and the sprites move when SetSounds or SetVibro is
 * called in answer. The refs come from the layout, filled by a deferred step of the registered
 * factory, and a ref that stays empty turns its feature off without stopping the others.
 */
#include "screens/in_game/setting_view.h"

#include "contracts/liveops/i_game_rater.h"
#include "contracts/liveops/i_origin_ads_rect.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/sdk/core_manager.h"
#include "platform/ui/sprite.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/ui_button_trigger.h"

#include <algorithm>

namespace fw {

// Gives SetToggle's warning a readable kind; a value outside the enum yields an empty string.
const char* EnumName(SettingView::ButtonKind kind) {
    switch (kind) {
        case SettingView::ButtonKind::Vibro:
            return "Vibro";
        case SettingView::ButtonKind::Sounds:
            return "Sounds";
    }
    return "";
}

void SettingView::Awake() {
    // The panel lives as long as the in-game view, so its buttons are hooked once.
    if (auto* b = btnClose.Get()) clicks += b->EventClick.Add([this](void*) { Hide(); });
    if (auto* b = btnRate.Get()) clicks += b->EventClick.Add([this](void*) { Rate(); });
    // The panel passes itself as the sender. The toggle's sprite stays as it is until the listener
    // calls SetSounds.
    if (auto* b = btnMusic.Get())
        clicks += b->EventClick.Add([this](void*) { EventSoundsChange().Invoke(this); });
    if (auto* b = btnVibrate.Get())
        clicks += b->EventClick.Add([this](void*) { EventVibroChange().Invoke(this); });
    if (auto* b = btnPrivacy.Get())
        clicks += b->EventClick.Add([](void*) { sdk::CoreManager::OpenPrivacyPolicy(); });
    if (auto* b = btnAgreement.Get())
        clicks += b->EventClick.Add([](void*) { sdk::CoreManager::OpenUserAgreementByWeb(); });
}

// The click handlers capture a raw this, so they must be gone before the component is.
void SettingView::OnDestroy() {
    clicks.Clear();
}

// The object is activated before its advert slot is asked to show; Hide runs the same two steps in
// reverse.
void SettingView::Show() {
    gameObject()->SetActive(true);
    if (auto* slot = originAds.Get()) slot->ShowAds();
}

void SettingView::Hide() {
    if (auto* slot = originAds.Get()) slot->CloseAds();
    gameObject()->SetActive(false);
}

// The object's active flag is the panel's only open/closed state, so Show and Hide have no second
// flag to keep in step.
bool SettingView::IsShowing() const {
    return gameObject()->activeSelf();
}

void SettingView::Rate() {
    // The store's review flow; without a rater in the scene the button does nothing.
    if (auto* rater = engine::FindObjectOfType<IGameRater>())
        rater->Show();
    else
        engine::Log::Warning("[SettingView] no game rater in the scene; no rate prompt");
}

void SettingView::SetToggle(ButtonKind kind, bool on) {
    // The first entry of the kind wins; a later duplicate would keep its old sprite.
    auto it = std::find_if(toggleButtons.begin(), toggleButtons.end(),
                           [kind](const ToggleButton& b) { return b.kind == kind; });
    if (it == toggleButtons.end()) {
        engine::Log::Warning("[InGameView] Button kind `{0}` not found in the toggle buttons list.",
                             EnumName(kind));
        return;
    }
    if (auto* sprite = it->sprite.Get())
        sprite->SetSpriteName(on ? it->activeSpriteName : it->inactiveSpriteName);
}

// An entry of the right kind but without a sprite is passed over and the search goes on.
std::string SettingView::ToggleSprite(ButtonKind kind) const {
    for (const ToggleButton& b : toggleButtons)
        if (b.kind == kind && b.sprite) return b.sprite->SpriteName();
    return {};
}

void SettingView::RegisterViewComponent() {
    ui::ViewLoader::Register(
        "SettingView",
        [](engine::GameObject& object, const nlohmann::json& fields,
           ui::ViewBuildContext& context) -> engine::Component* {
            auto* view = object.AddComponent<SettingView>();
            engine::Ref<SettingView> self(view);
            engine::GameObject* from = &object;
            // The names are resolved later, so the JSON is copied and the view is held by a Ref
            // that can be tested for a destroyed object. The context is captured by reference and
            // must outlive the deferred call.
            context.Defer([self, from, fields, &context] {
                if (!self) return;
                // Anything but a string gives null, so a missing or malformed name ends in the
                // caller's error instead of an exception.
                auto find = [&](const nlohmann::json& name) -> engine::GameObject* {
                    if (!name.is_string()) return nullptr;
                    engine::Transform* t = context.Resolve(name.get<std::string>(), *from);
                    return t ? t->gameObject() : nullptr;
                };
                auto button = [&](const char* field) -> UIButtonTrigger* {
                    auto it = fields.find(field);
                    // An absent field is allowed and leaves the button null without an error; a
                    // field that is present but leads to no UIButtonTrigger is reported. A layout
                    // without "btnRate" therefore loads quietly.
                    if (it == fields.end()) return nullptr;
                    engine::GameObject* go = find(*it);
                    auto* b = go ? go->GetComponent<UIButtonTrigger>() : nullptr;
                    if (!b) context.Error(fmt::format("SettingView: '{}' is no button", field));
                    return b;
                };
                self->btnClose = button("btnClose");
                self->btnMusic = button("btnMusic");
                self->btnVibrate = button("btnVibrate");
                self->btnPrivacy = button("btnPrivacy");
                self->btnAgreement = button("btnAgreement");
                self->btnRate = button("btnRate");
                if (auto it = fields.find("originAds"); it != fields.end()) {
                    engine::GameObject* go = find(*it);
                    self->originAds = go ? go->GetComponent<IOriginAdsRect>() : nullptr;
                    if (!self->originAds)
                        context.Error("SettingView: 'originAds' names no advert slot");
                }
                auto toggles = fields.find("toggleButtons");
                // This return leaves the whole deferred step, so fields read after the toggle list
                // would be skipped in layouts that have none.
                if (toggles == fields.end() || !toggles->is_array()) return;
                for (const nlohmann::json& t : *toggles) {
                    if (!t.is_object()) continue;
                    ToggleButton toggle;
                    // Any kind other than "Vibro", a missing one included, becomes Sounds.
                    toggle.kind = t.value("kind", std::string()) == "Vibro" ? ButtonKind::Vibro
                                                                            : ButtonKind::Sounds;
                    engine::GameObject* go = find(t.value("sprite", nlohmann::json()));
                    toggle.sprite = go ? go->GetComponent<ui::Sprite>() : nullptr;
                    // The entry is still added after the error; SetToggle then finds it and skips
                    // the sprite change.
                    if (!toggle.sprite)
                        context.Error("SettingView: a toggle names no sprite of the view");
                    toggle.activeSpriteName = t.value("active", std::string());
                    toggle.inactiveSpriteName = t.value("inactive", std::string());
                    self->toggleButtons.push_back(std::move(toggle));
                }
            });
            return view;
        });
}

}  // namespace fw
