/*
 * Draws progress as the height of a fill sprite and as a text in metres. Both setters store their
 * number and redraw everything from the two stored values, so they can be called in either order.
 * The sprite and the label are optional; a missing one is skipped when drawing.
 */
#include "screens/in_game/distance_progress_view.h"

#include "contracts/game/number_patterns.h"
#include "platform/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/view_components.h"

#include <cmath>

namespace fw {

void DistanceProgressView::SetValue(float metres) {
    value = metres;
    UpdateVisual();
}

void DistanceProgressView::SetTotalValue(float metres) {
    totalValue = metres;
    UpdateVisual();
}

std::string DistanceProgressView::FormatMetres(float metres) {
    // Exact zero bypasses the pattern, which would pad it to two digits.
    if (metres == 0.0f) return "0m";
    // "{0:0,0}" rounds to a whole metre.
    return NumberPatterns::ZeroCommaZero(std::llround(metres)) + "m";
}

void DistanceProgressView::UpdateVisual() {
    if (auto* fill = fillRef.Get()) {
        // A track without distance (no finish line) keeps the bar empty rather than dividing
        // by zero.
        const float share = totalValue > 0.0f ? value / totalValue : 0.0f;
        // With the default sizes, 50 of 100 metres gives 100 + 0.5 * 602 = 401. The height stays
        // between minSize and maxSize as long as the value lies between 0 and the total.
        fill->SetHeight(static_cast<int>(std::lround(
            static_cast<float>(minSize) + share * static_cast<float>(maxSize - minSize))));
    }
    if (auto* label = pointerValueRef.Get()) label->SetText(FormatMetres(value));
}

void DistanceProgressView::RegisterViewComponent() {
    ui::ViewLoader::Register(
        "DistanceProgressView",
        [](engine::GameObject& object, const nlohmann::json& fields,
           ui::ViewBuildContext& context) -> engine::Component* {
            auto* view = object.AddComponent<DistanceProgressView>();
            ViewFields f(fields, fmt::format("View '{}': {} DistanceProgressView", context.Path(),
                                             object.name()));
            if (auto v = f.Int("minSize")) view->minSize = *v;
            if (auto v = f.Int("maxSize")) view->maxSize = *v;
            engine::Ref<DistanceProgressView> self(view);
            engine::GameObject* from = &object;
            // The names are copied into the closure here, while the json behind the reader is
            // still valid. An absent field becomes an empty name, which the lookup below treats as
            // no object.
            context.Defer([self, from, &context, fill = f.String("fillRef").value_or(""),
                           label = f.String("pointerValueRef").value_or("")] {
                if (!self) return;
                auto find = [&](const std::string& n) -> engine::GameObject* {
                    engine::Transform* t = n.empty() ? nullptr : context.Resolve(n, *from);
                    return t ? t->gameObject() : nullptr;
                };
                // Nothing is redrawn at this point: the fill and the label keep their layout's
                // look until the first setter call.
                if (auto* go = find(fill)) self->fillRef = go->GetComponent<ui::Sprite>();
                if (auto* go = find(label)) self->pointerValueRef = go->GetComponent<ui::Label>();
            });
            return view;
        });
}

}  // namespace fw
