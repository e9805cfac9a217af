/*
 * Looks up the widgets of a built view and logs the ones that are missing. FindObject and the Find
 * template rest on Lookup, which logs nothing itself so that Contains can use it too.
 */
#include "platform/ui/view_layout.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/log.h"

namespace fw::ui {

engine::GameObject* ViewLayout::Lookup(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) {
        engine::Transform* t = gameObject()->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
    // The first entry of a name wins, in the order of building.
    for (auto& [n, go] : objects_)
        if (n == name) return go.Get();
    return nullptr;
}

engine::GameObject* ViewLayout::FindObject(std::string_view name) const {
    engine::GameObject* go = Lookup(name);
    if (!go) engine::Log::Error("View '{}': no widget named '{}'", path_, name);
    return go;
}

std::string ReadableTypeName(const char* mangledName) {
    int status = 0;
    // The demangler allocates its text with malloc, hence std::free; when it fails, the raw name
    // is returned.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangledName);
}

void ViewLayout::MissingComponent(std::string_view name, const char* mangledType) const {
    engine::Log::Error("View '{}': widget '{}' has no {}", path_, name,
                       ReadableTypeName(mangledType));
}

std::vector<std::string> ViewLayout::Names() const {
    std::vector<std::string> out;
    for (auto& [n, go] : objects_)
        if (go) out.push_back(n);
    return out;
}

}  // namespace fw::ui
