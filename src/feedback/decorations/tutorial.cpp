/*
 * Swaps one tip picture between two configured sprite names and builds the component from a view's
 * JSON. The names are read at once, but the picture is looked up in a deferred step; until that
 * succeeds both events do nothing.
 */
#include "feedback/decorations/tutorial.h"

#include "platform/game_object.h"
#include "platform/ui/sprite.h"
#include "platform/ui/view_loader.h"

#include <fmt/format.h>

namespace fw {

void Tutorial::DragEvent() {
    if (tipImage) tipImage->SetSpriteName(dragSprite);
}

void Tutorial::RotateEvent() {
    if (tipImage) tipImage->SetSpriteName(rotateImage);
}

void Tutorial::RegisterViewComponent() {
    ui::ViewLoader::Register(
        "Tutorial",
        [](engine::GameObject& go, const nlohmann::json& j,
           ui::ViewBuildContext& ctx) -> engine::Component* {
            auto* tutorial = go.AddComponent<Tutorial>();
            // A field that is missing or not a string reads as empty and raises no error.
            auto text = [&j](const char* key) {
                auto it = j.find(key);
                return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            tutorial->dragSprite = text("dragSprite");
            tutorial->rotateImage = text("rotateImage");
            const std::string image = text("tipImage");
            if (image.empty()) return tutorial;
            engine::Ref<Tutorial> self(tutorial);
            engine::GameObject* from = &go;
            ctx.Defer([self, from, image, &ctx] {
                // The component may be gone when the step runs, so this test comes before from is
                // used. The context is captured by reference and must still be alive then.
                if (!self) return;
                engine::Transform* t = ctx.Resolve(image, *from);
                auto* sprite = t ? t->gameObject()->GetComponent<ui::Sprite>() : nullptr;
                if (!sprite) {
                    ctx.Error(fmt::format("Tutorial tipImage '{}' is no sprite", image));
                    return;
                }
                self->tipImage = sprite;
            });
            return tutorial;
        });
}

}  // namespace fw
