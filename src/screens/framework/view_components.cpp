/*
 * Connects layout files with the framework's components. Each registered factory adds its
 * component to the object being built, then overwrites the defaults with the fields that the
 * layout gives correctly. ViewFields does the reading: an absent field is silent, a field of the
 * wrong kind is logged, and both come back empty so the caller's default stays. A reference to
 * another object goes by name and is looked up in a deferred step.
 */
#include "screens/framework/view_components.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui/label.h"
#include "platform/ui/view_field_reader.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/loading_view.h"
#include "screens/framework/looping_scale.h"
#include "screens/framework/transition_view.h"
#include "screens/framework/ui_button_trigger.h"

#include <cmath>

namespace fw {

using nlohmann::json;

// Null means the field is absent. A json value that isn't an object also ends up here, as its find
// returns end().
const json* ViewFields::Find(const char* name) const {
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : &*it;
}

// Call this only for a name that Find has found: operator[] on a const json must not be given a
// missing key.
void ViewFields::Bad(const char* name, const char* expected) const {
    engine::Log::Error("{}: field '{}' should be {}: {}", where, name, expected,
                       fields[name].dump());
}

std::optional<float> ViewFields::Float(const char* name) const {
    const json* v = Find(name);
    if (!v) return std::nullopt;
    if (auto f = ui::NumberAs<float>(*v)) return f;
    Bad(name, "a number");
    return std::nullopt;
}

std::optional<int> ViewFields::Int(const char* name) const {
    const json* v = Find(name);
    if (!v) return std::nullopt;
    // The kind is tested before the conversion, so 3 is accepted while 3.0, which JSON stores as a
    // floating-point number, is refused. An integer that NumberAs can't turn into an int falls
    // through to the same error.
    if (v->is_number_integer())
        if (auto i = ui::NumberAs<int>(*v)) return i;
    Bad(name, "a whole number");
    return std::nullopt;
}

std::optional<bool> ViewFields::Bool(const char* name) const {
    const json* v = Find(name);
    if (!v) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    Bad(name, "true or false");
    return std::nullopt;
}

std::optional<std::string> ViewFields::String(const char* name) const {
    const json* v = Find(name);
    if (!v) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    Bad(name, "a text");
    return std::nullopt;
}

namespace {

// A uniform scale as a number, or [x, y, z].
std::optional<engine::Vector3> ReadScale(const json& fields, const char* name,
                                         const ui::ViewBuildContext& ctx) {
    // The number 2 gives (2, 2, 2) and [1, 2, 1] is taken component by component. An array of
    // another length, or one with a text among its three entries, falls through to the error and
    // gives nothing.
    auto it = fields.find(name);
    if (it == fields.end()) return std::nullopt;
    if (auto s = ui::NumberAs<float>(*it)) return engine::Vector3{*s, *s, *s};
    if (it->is_array() && it->size() == 3) {
        const auto x = ui::NumberAs<float>((*it)[0]);
        const auto y = ui::NumberAs<float>((*it)[1]);
        const auto z = ui::NumberAs<float>((*it)[2]);
        if (x && y && z) return engine::Vector3{*x, *y, *z};
    }
    ctx.Error(fmt::format("LoopingScale field '{}' should be a number or [x, y, z]: {}", name,
                          it->dump()));
    return std::nullopt;
}

}  // namespace

void RegisterFrameworkViewComponents() {
    using ui::ViewBuildContext;
    using ui::ViewLoader;
    ViewLoader::Register(
        "LoadingView",
        [](engine::GameObject& go, const json&, ViewBuildContext&) -> engine::Component* {
            return go.AddComponent<LoadingView>();
        });
    ViewLoader::Register(
        "TransitionView",
        [](engine::GameObject& go, const json&, ViewBuildContext&) -> engine::Component* {
            return go.AddComponent<TransitionView>();
        });
    ViewLoader::Register(
        "UIButtonTrigger",
        [](engine::GameObject& go, const json& j, ViewBuildContext& ctx) -> engine::Component* {
            auto* b = go.AddComponent<UIButtonTrigger>();
            // The reader keeps a reference to the json, so it must not outlive this call; whatever
            // the deferred step needs is copied out of it.
            ViewFields f(j, fmt::format("View '{}': {} UIButtonTrigger", ctx.Path(), go.name()));
            if (auto v = f.Bool("isAnimate")) b->isAnimate = *v;
            if (auto name = f.String("label")) {
                engine::Ref<UIButtonTrigger> ref(b);
                engine::GameObject* from = &go;
                std::string labelName = *name;
                // Deferred so that the label may be an object built after this button. The context
                // is captured by reference and has to live until the deferred steps have run; the
                // button may be gone by then, so it is tested before `from` is used.
                ctx.Defer([ref, from, labelName, &ctx] {
                    if (!ref) return;
                    engine::Transform* t = ctx.Resolve(labelName, *from);
                    auto* label = t ? t->gameObject()->GetComponent<ui::Label>() : nullptr;
                    // Covers both a name that resolves to no object and an object that carries no
                    // label; either way the button stays without a caption.
                    if (!label) {
                        ctx.Error(fmt::format("'{}' names '{}' as its label, which is no label",
                                              from->name(), labelName));
                        return;
                    }
                    ref->label = label;
                });
            }
            return b;
        });
    ViewLoader::Register(
        "LoopingScale",
        [](engine::GameObject& go, const json& j, ViewBuildContext& ctx) -> engine::Component* {
            auto* s = go.AddComponent<LoopingScale>();
            // The two ends are read independently: a bad "from" is reported and keeps its default,
            // while a good "to" still applies.
            if (auto v = ReadScale(j, "from", ctx)) s->from = *v;
            if (auto v = ReadScale(j, "to", ctx)) s->to = *v;
            ViewFields f(j, fmt::format("View '{}': {} LoopingScale", ctx.Path(), go.name()));
            if (auto v = f.Float("duration")) s->duration = *v;
            return s;
        });
}

}  // namespace fw
