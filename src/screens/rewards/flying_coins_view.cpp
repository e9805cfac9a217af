/*
 * Builds the coin view's component from its layout JSON. The registered factory reads the curves,
 * the burst range and the coin kinds straight away, but leaves the container to a deferred step
 * because it is given by name. Absent fields keep the defaults declared in the view.
 */
#include "screens/rewards/flying_coins_view.h"

#include "platform/game_object.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/view_components.h"

#include <fmt/format.h>

namespace fw {

namespace {

// [[time, value], ...]; anything else is logged and gives an empty curve.
tween::AnimationCurve ReadCurve(const nlohmann::json& fields, const char* name,
                                ui::ViewBuildContext& ctx) {
    tween::AnimationCurve curve;
    auto it = fields.find(name);
    // A missing curve is no error: the empty curve makes FlyingCoin::Shape return plain time, a
    // straight move.
    if (it == fields.end()) return curve;
    if (!it->is_array()) {
        ctx.Error(fmt::format("FlyingCoinsView field '{}' should be [[time, value], ...]", name));
        return curve;
    }
    for (const auto& key : *it) {
        // A bad key is reported and skipped while the rest stay: [[0,0],["a",1],[1,1]] still gives
        // a curve of two keys.
        if (!key.is_array() || key.size() < 2 || !key[0].is_number() || !key[1].is_number()) {
            ctx.Error(fmt::format("FlyingCoinsView field '{}': a key should be [time, value]: {}",
                                  name, key.dump()));
            continue;
        }
        curve.AddKey(key[0].get<float>(), key[1].get<float>());
    }
    return curve;
}

}  // namespace

void FlyingCoinsView::RegisterViewComponent() {
    ui::ViewLoader::Register(
        "FlyingCoinsView",
        [](engine::GameObject& go, const nlohmann::json& j,
           ui::ViewBuildContext& ctx) -> engine::Component* {
            auto* view = go.AddComponent<FlyingCoinsView>();
            view->spawnCurve = ReadCurve(j, "spawnCurve", ctx);
            view->flyCurve = ReadCurve(j, "flyCurve", ctx);
            // Only a pair of numbers is taken. Otherwise the optional stays empty and MakeCoin
            // leaves the coin's own range in place.
            if (auto it = j.find("spawnDistance"); it != j.end() && it->is_array() &&
                                                   it->size() == 2 && (*it)[0].is_number() &&
                                                   (*it)[1].is_number())
                view->spawnDistance = engine::Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
            if (auto it = j.find("coins"); it != j.end() && it->is_array()) {
                for (const auto& kind : *it) {
                    if (!kind.is_object()) continue;
                    ViewFields f(kind, fmt::format("View '{}': FlyingCoinsView coin", ctx.Path()));
                    CoinKind k;
                    if (auto v = f.String("sprite")) k.sprite = *v;
                    if (auto v = f.Int("size")) k.size = *v;
                    // A quantity of -3 becomes 0: nothing is made in advance, though as the first
                    // kind it would still serve when the pool grows.
                    if (auto v = f.Int("quantity")) k.quantity = std::max(0, *v);
                    view->coins.push_back(k);
                }
            }
            ViewFields f(j, fmt::format("View '{}': FlyingCoinsView", ctx.Path()));
            if (auto name = f.String("container")) {
                engine::Ref<FlyingCoinsView> self(view);
                engine::GameObject* from = &go;
                // The named object may not be built yet, so the lookup waits. The name is copied
                // because the local one is gone by then, the component is checked again, and `ctx`
                // is held by reference, so it must outlive the deferred steps.
                ctx.Defer([self, from, &ctx, name = *name] {
                    if (self) self->container = ctx.Resolve(name, *from);
                });
            }
            return view;
        });
}

}  // namespace fw
