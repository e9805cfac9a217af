/*
 * Fills two name tables: one from which the view loader builds components named in layouts, and
 * one from which RemoteConfig builds decisions named in its configuration. It has to run before a
 * configuration is loaded, because RemoteConfig looks each class name up at that moment and leaves
 * a variant without a decision if the name is unknown.
 */
#include "liveops/liveops_components.h"

#include "liveops/ads/button_ads_available.h"
#include "liveops/ads/exit_view.h"
#include "liveops/ads/origin_ads_rect.h"
#include "liveops/ads/panel_text.h"
#include "liveops/ads/pause_view.h"
#include "liveops/config/bonus_track_disabled_decision.h"
#include "liveops/config/bonus_track_enabled_decision.h"
#include "liveops/config/default_enemy_sound_disabled_decision.h"
#include "liveops/config/default_enemy_sound_enabled_decision.h"
#include "liveops/config/interstitials_at_first_track_disabled_decision.h"
#include "liveops/config/interstitials_at_first_track_enabled_decision.h"
#include "liveops/config/remote_config.h"
#include "platform/game_object.h"
#include "platform/ui/view_loader.h"

namespace fw {

namespace {

// Registers a factory that adds a T to the object it is handed; nothing is created until a
// configuration names the class.
template <typename T>
void AddDecision(const char* name) {
    RemoteConfig::RegisterDecision(
        name, [](engine::GameObject& on) -> fw::Decision* { return on.AddComponent<T>(); });
}

}  // namespace

void RegisterLiveopsComponents() {
    ButtonAdsAvailable::RegisterViewComponent();
    PauseView::RegisterViewComponent();
    ExitView::RegisterViewComponent();
    PanelText::RegisterViewComponent();
    ui::ViewLoader::Register(
        "OriginAdsRect",
        [](engine::GameObject& object, const nlohmann::json& fields,
           ui::ViewBuildContext& context) -> engine::Component* {
            auto* slot = object.AddComponent<OriginAdsRect>();
            auto it = fields.find("realTrans");
            // Without a text in this field, realTrans keeps its initial value.
            if (it != fields.end() && it->is_string()) {
                engine::Ref<OriginAdsRect> self(slot);
                engine::GameObject* from = &object;
                // Resolved later because the named object may not be built yet. The context is
                // captured by reference and must outlive the deferred step; the object pointer is
                // used only while the slot on that object still exists.
                context.Defer([self, from, &context, name = it->get<std::string>()] {
                    if (self) self->realTrans = context.Resolve(name, *from);
                });
            }
            return slot;
        });
    // These names must match the "decision" texts of the configuration letter for letter.
    AddDecision<BonusTrackEnabledDecision>("BonusTrackEnabledDecision");
    AddDecision<BonusTrackDisabledDecision>("BonusTrackDisabledDecision");
    AddDecision<InterstitialsAtFirstTrackEnabledDecision>(
        "InterstitialsAtFirstTrackEnabledDecision");
    AddDecision<InterstitialsAtFirstTrackDisabledDecision>(
        "InterstitialsAtFirstTrackDisabledDecision");
    AddDecision<DefaultEnemySoundEnabledDecision>("DefaultEnemySoundEnabledDecision");
    AddDecision<DefaultEnemySoundDisabledDecision>("DefaultEnemySoundDisabledDecision");
}

}  // namespace fw
