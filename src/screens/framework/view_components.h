#pragma once
// Lets view layouts name the screen framework's components ("components": [{"type":
// "UIButtonTrigger", "label": "Caption"}]): LoadingView, TransitionView, UIButtonTrigger
// ("isAnimate", "label") and LoopingScale ("from", "to": a number or [x, y, z], "duration").
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

namespace fw {

// Registers the types with the view loader; calling it again changes nothing.
void RegisterFrameworkViewComponents();

// Reads a component's fields from a layout, logging a field of the wrong kind (with the view's
// path) and keeping the default.
class ViewFields {
public:
    ViewFields(const nlohmann::json& fields, std::string where)
        : fields(fields), where(std::move(where)) {}
    std::optional<float> Float(const char* name) const;
    std::optional<int> Int(const char* name) const;
    std::optional<bool> Bool(const char* name) const;
    std::optional<std::string> String(const char* name) const;

private:
    const nlohmann::json* Find(const char* name) const;
    void Bad(const char* name, const char* expected) const;
    const nlohmann::json& fields;
    std::string where;
};

}  // namespace fw
