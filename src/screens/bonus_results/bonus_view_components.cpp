/*
 * Teaches the view loader to build the two result views: each type name gets a factory that adds
 * the component and reads its fields from the layout.
 */
#include "screens/bonus_results/bonus_view_components.h"

#include "platform/game_object.h"
#include "platform/ui/view_loader.h"
#include "screens/bonus_results/bonus_debreifing_view.h"
#include "screens/bonus_results/bonus_fail_view.h"
#include "screens/framework/view_components.h"
#include "screens/rewards/increase_counter.h"

#include <fmt/format.h>

namespace fw {

namespace {

template <typename View>
void RegisterResultView(const char* type) {
    // The loader's own registry is the guard, so a repeated call keeps the first factory.
    if (ui::ViewLoader::IsRegistered(type)) return;
    // The factory keeps the bare type pointer, so the name has to outlive the registration; the
    // calls below pass literals.
    ui::ViewLoader::Register(type,
                             [type](engine::GameObject& go, const nlohmann::json& j,
                                    ui::ViewBuildContext& ctx) -> engine::Component* {
                                 auto* view = go.AddComponent<View>();
                                 ViewFields f(j, fmt::format("View '{}': {}", ctx.Path(), type));
                                 // Without this field the view keeps its constructor's format.
                                 if (auto v = f.String("trackFormat")) view->trackFormat = *v;
                                 return view;
                             });
}

}  // namespace

void RegisterBonusViewComponents() {
    RegisterFrameworkViewComponents();
    IncreaseCounter::RegisterViewComponent();
    RegisterResultView<BonusDebreifingView>("BonusDebreifingView");
    RegisterResultView<BonusFailView>("BonusFailView");
}

}  // namespace fw
