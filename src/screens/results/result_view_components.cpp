#include "screens/results/result_view_components.h"

#include "platform/game_object.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/view_components.h"
#include "screens/results/bonus_track_view.h"
#include "screens/results/debreifing_view.h"
#include "screens/results/fail_view.h"
#include "screens/rewards/flying_coins_view.h"
#include "screens/rewards/increase_counter.h"

#include <fmt/format.h>

namespace fw {

namespace {

void RegisterIncreaseCounter() {
    ui::ViewLoader::Register(
        "IncreaseCounter",
        [](engine::GameObject& go, const nlohmann::json& j,
           ui::ViewBuildContext& ctx) -> engine::Component* {
            auto* counter = go.AddComponent<IncreaseCounter>();
            ViewFields f(j, fmt::format("View '{}': {} IncreaseCounter", ctx.Path(), go.name()));
            if (auto v = f.Int("max")) counter->max = *v;
            if (auto v = f.Int("min")) counter->min = *v;
            if (auto v = f.Float("decreaseSpeed")) counter->decreaseSpeed = *v;
            std::vector<std::string> labels;
            if (auto it = j.find("labels"); it != j.end() && it->is_array())
                for (const auto& name : *it)
                    if (name.is_string()) labels.push_back(name.get<std::string>());
            engine::Ref<IncreaseCounter> self(counter);
            engine::GameObject* from = &go;
            ctx.Defer([self, from, &ctx, labels, align = f.String("alignRef")] {
                if (!self) return;
                for (const auto& name : labels) {
                    engine::Transform* t = ctx.Resolve(name, *from);
                    auto* label = t ? t->gameObject()->GetComponent<ui::Label>() : nullptr;
                    if (label)
                        self->labels.emplace_back(label);
                    else
                        ctx.Error(fmt::format("IncreaseCounter label '{}' is no label", name));
                }
                if (align) self->alignRef = ctx.Resolve(*align, *from);
            });
            return counter;
        });
}

}  // namespace

void RegisterResultViewComponents() {
    DebreifingView::RegisterViewComponent();
    FailView::RegisterViewComponent();
    BonusTrackView::RegisterViewComponent();
    FlyingCoinsView::RegisterViewComponent();
    RegisterIncreaseCounter();
}

}  // namespace fw
