/*
 * Connects type names used in view layouts with functions that add the matching component to a
 * game object; four types need no settings and share one template, while the upgrade panel also
 * reads a field from its JSON.
 */
#include "screens/lobby/lobby_view_components.h"

#include "platform/game_object.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/view_components.h"
#include "screens/lobby/lobby_view.h"
#include "screens/lobby/tutorial_view_swipe.h"
#include "screens/lobby/tutorial_view_upgrade.h"
#include "screens/lobby/upgrade_button_view.h"
#include "screens/lobby/upgrade_panel_view.h"

#include <fmt/format.h>

namespace fw {

namespace {

template <typename T>
void RegisterPlain(const char* type) {
    // The JSON and the build context are ignored, so fields given for such a type have no effect
    // here.
    ui::ViewLoader::Register(
        type,
        [](engine::GameObject& go, const nlohmann::json&,
           ui::ViewBuildContext&) -> engine::Component* { return go.AddComponent<T>(); });
}

}  // namespace

void RegisterLobbyViewComponents() {
    RegisterPlain<LobbyView>("LobbyView");
    RegisterPlain<UpgradeButtonView>("UpgradeButtonView");
    RegisterPlain<TutorialView_Upgrade>("TutorialView_Upgrade");
    RegisterPlain<TutorialView_Swipe>("TutorialView_Swipe");
    ui::ViewLoader::Register(
        "UpgradePanelView",
        [](engine::GameObject& go, const nlohmann::json& j,
           ui::ViewBuildContext& ctx) -> engine::Component* {
            auto* panel = go.AddComponent<UpgradePanelView>();
            ViewFields f(j, fmt::format("View '{}': {} UpgradePanelView", ctx.Path(), go.name()));
            // When no number comes back, the panel keeps its own default offset.
            if (auto v = f.Float("verticalOffset")) panel->verticalOffset = *v;
            return panel;
        });
}

}  // namespace fw
