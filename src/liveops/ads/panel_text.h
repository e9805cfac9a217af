#pragma once
// A label of a live-operations panel that shows a text of the localization table by its key,
// in the current language, and follows a change of language.
#include "platform/behaviour.h"
#include "platform/event.h"

#include <string>

namespace fw {

class PanelText : public engine::Behaviour {
public:
    std::string key;

    // The view component "PanelText" (field key).
    static void RegisterViewComponent();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    engine::ScopedConnection languageChanged;
};

}  // namespace fw
