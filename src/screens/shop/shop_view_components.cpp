/*
 * Tells the view loader how to build the components that shop and special offer layouts name. Four
 * types carry no layout fields and share one template. The exchange code popup also reads the
 * names of its parts from the layout and finds the objects behind them in a deferred step.
 */
#include "screens/shop/shop_view_components.h"

#include "platform/game_object.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/view_components.h"
#include "screens/shop/exchange_code_popup.h"
#include "screens/shop/game_tip.h"
#include "screens/shop/offer_view.h"
#include "screens/shop/shop_item.h"
#include "screens/shop/shop_view.h"

#include <fmt/format.h>

namespace fw {

namespace {

template <typename T>
void RegisterPlain(const char* type) {
    // Keeps the first registration when the function runs again.
    if (ui::ViewLoader::IsRegistered(type)) return;
    ui::ViewLoader::Register(
        type,
        [](engine::GameObject& go, const nlohmann::json&,
           ui::ViewBuildContext&) -> engine::Component* { return go.AddComponent<T>(); });
}

}  // namespace

void RegisterShopViewComponents() {
    RegisterFrameworkViewComponents();
    RegisterPlain<ShopView>("ShopView");
    RegisterPlain<ShopItem>("ShopItem");
    RegisterPlain<SpecialOfferView>("SpecialOfferView");
    RegisterPlain<GameTip>("GameTip");
    // This return ends the whole function, so a type registered below it would be skipped on a
    // repeated call.
    if (ui::ViewLoader::IsRegistered("ExchangeCodePopup")) return;
    ui::ViewLoader::Register(
        "ExchangeCodePopup",
        [](engine::GameObject& go, const nlohmann::json& j,
           ui::ViewBuildContext& ctx) -> engine::Component* {
            auto* popup = go.AddComponent<ExchangeCodePopup>();
            ViewFields f(j, fmt::format("View '{}': ExchangeCodePopup", ctx.Path()));
            // The popup may be gone by the time the deferred step runs; the reference then tests
            // empty.
            engine::Ref<ExchangeCodePopup> ref(popup);
            engine::GameObject* from = &go;
            // The names are read now, with defaults for absent fields, and stored in the step. The
            // context is held by reference, so it must still exist when the step runs.
            ctx.Defer([ref, from, &ctx, copy = f.String("copy").value_or("CopyButton"),
                       close = f.String("close").value_or("PopupCloseButton"),
                       code = f.String("code").value_or("CodeLabel")] {
                if (!ref) return;
                auto find = [&](const std::string& n) -> engine::GameObject* {
                    engine::Transform* t = ctx.Resolve(n, *from);
                    return t ? t->gameObject() : nullptr;
                };
                // A name that resolves to nothing leaves its reference as it was.
                if (auto* o = find(copy)) ref->btnCopyCode = o->GetComponent<UIButtonTrigger>();
                if (auto* o = find(close)) ref->btnClose = o->GetComponent<UIButtonTrigger>();
                if (auto* o = find(code)) ref->code = o->GetComponent<ui::Label>();
            });
            return popup;
        });
}

}  // namespace fw
