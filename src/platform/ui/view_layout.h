#pragma once
// Put on the root of every view built from a layout file: finds the view's widgets by name (or
// by a path of names, "bottom/btnPlay"), so a view component can pick up its parts. A missing
// name is an error that names the view and the widget, and gives null.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object.h"

namespace fw::ui {

// A type's name as written in the code ("fw::ui::Label"), for log lines.
std::string ReadableTypeName(const char* mangledName);

class ViewLayout : public engine::Component {
public:
    // The resource path the view was built from.
    const std::string& Path() const { return path_; }

    // The first object of that name in the view (depth first), or the object at a path of names
    // below the view's root.
    engine::GameObject* FindObject(std::string_view name) const;
    // Its component T; a missing object or component is logged.
    template <typename T>
    T* Find(std::string_view name) const {
        engine::GameObject* go = FindObject(name);
        if (!go) return nullptr;
        T* c = go->GetComponent<T>();
        if (!c) MissingComponent(name, typeid(T).name());
        return c;
    }
    // Whether the name exists (no log line).
    bool Contains(std::string_view name) const { return Lookup(name) != nullptr; }
    std::vector<std::string> Names() const;

private:
    friend class ViewLoaderAccess;
    engine::GameObject* Lookup(std::string_view name) const;
    void MissingComponent(std::string_view name, const char* mangledType) const;

    std::string path_;
    std::vector<std::pair<std::string, engine::Ref<engine::GameObject>>> objects_;
};

}  // namespace fw::ui
