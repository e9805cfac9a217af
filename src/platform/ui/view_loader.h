#pragma once
// Builds views from layout files: "LoomUI/LobbyView/LobbyView" reads
// assets/LoomUI/LobbyView/LobbyView.json, a tree of nodes, each an object with
//
//   "name", "active", "position" [x, y(, z)], "rotation" (degrees about the screen's normal),
//   "scale" (number or [x, y]),
//   "type": "Object" | "Widget" | "Panel" | "Label" | "Sprite" | "Particles" (default: Widget
//           when a size is given, else Object),
//   widget fields: "width", "height", "depth", "pivot" ("Center", "TopLeft", ...), "color"
//           ("#rrggbb", "#rrggbbaa" or [r, g, b, a]), "alpha", "raycastTarget",
//           "anchors": {"target": name | "$parent" | "$root" | "$safe" (the root's safe area),
//                       "left": 10, "bottom": -10,
//                       "right": {"relative": 1, "absolute": 10, "target": name}, "top": ...,
//                       "update": "OnUpdate" | "OnEnable"},
//   Panel: "clipping" ("None" | "Clip"),
//   Label: "text", "fontSize", "fontStyle" or "font" ("Regular" | "Bold"), "overflow", "alignment",
//           "verticalAlignment", "lineSpacing", "maxLines", "encoding", "language", "effect",
//           "effectColor", "effectDistance",
//   Sprite: "atlas", "sprite", "spriteType" ("Simple" | "Sliced" | "Filled"), "fillDirection",
//           "fillAmount", "invert", "fillCenter", "pixelPerfect",
//   Particles: a particle system drawn as sprites on the screen (UIParticles::Create),
//   "components": [{"type": "Button" | "Grid" | "ScrollView" | "CenterOnChild" | "TextInput" |
//                   a registered type, ...its fields}],
//   "children": [nodes].
//
// The root gets a ViewLayout for finding widgets by name. Behaviours of the view wake together
// once the whole tree is built, so a view component's Awake finds all its widgets.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace fw::ui {

class ViewLayout;

class ViewBuildContext {
public:
    const std::string& Path() const { return path_; }
    // Runs once the whole tree exists (so names resolve), before any behaviour wakes.
    void Defer(std::function<void()> step) { deferred_.push_back(std::move(step)); }
    // "$parent" (the object's parent), "$root" (the UI root above the view) or a name of this
    // view; null, logged, when there is no such object.
    engine::Transform* Resolve(std::string_view name, engine::GameObject& from) const;
    // An error line naming the view.
    void Error(std::string_view message) const;

private:
    friend class ViewLoader;
    std::string path_;
    engine::Transform* parent_ = nullptr;
    ViewLayout* layout_ = nullptr;
    std::vector<std::function<void()>> deferred_;
};

class ViewLoader {
public:
    // Makes a component of a registered type from its JSON fields; null when it cannot.
    using Factory = std::function<engine::Component*(
        engine::GameObject& object, const nlohmann::json& fields, ViewBuildContext& context)>;
    static void Register(const std::string& type, Factory factory);
    static bool IsRegistered(const std::string& type);

    // Builds the view at a resource path under parent, with the layout's local placement. Null,
    // logged with the path, when the file is missing or not a layout.
    static engine::GameObject* Instantiate(const std::string& path, engine::Transform* parent);
    // The view's component T on its root; logged when the view or the component is missing.
    template <typename T>
    static T* Create(const std::string& path, engine::Transform* parent) {
        engine::GameObject* go = Instantiate(path, parent);
        if (!go) return nullptr;
        T* c = go->GetComponent<T>();
        if (!c) LogMissingRootComponent(path, typeid(T).name());
        return c;
    }
    // Builds from a document in memory (path names it in log lines).
    static engine::GameObject* Build(const nlohmann::json& document, const std::string& path,
                                     engine::Transform* parent);

    static void RegisterResourceLoader();

private:
    static void LogMissingRootComponent(const std::string& path, const char* mangledType);
};

}  // namespace fw::ui
