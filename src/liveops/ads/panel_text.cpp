/*
 * Writes the text for a key into the label on the same object, when enabled and again on each
 * language change heard while enabled. The text loader is reached through the game at every use
 * and is not kept. Layouts create the component through the registered factory, which supplies the
 * key.
 */
#include "liveops/ads/panel_text.h"

#include "contracts/screens/i_text_loader.h"
#include "contracts/shell/i_game.h"
#include "platform/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/view_loader.h"

namespace fw {

namespace {

ITextLoader* Texts() {
    auto* game = engine::FindObjectOfType<IGame>();
    return game ? game->TextLoader() : nullptr;
}

}  // namespace

void PanelText::OnEnable() {
    if (auto* texts = Texts())
        languageChanged =
            engine::ScopedConnection(texts->LanguageChanged().Add([this](void*) { Refresh(); }));
    // Needed on every enable, because a language change during the disabled time was not heard.
    Refresh();
}

void PanelText::OnDisable() {
    // Assigning an empty connection drops the old one, whose lambda holds this.
    languageChanged = engine::ScopedConnection();
}

void PanelText::Refresh() {
    auto* texts = Texts();
    auto* label = GetComponent<ui::Label>();
    // With no loader, label, key or table entry, the label keeps the text it has.
    if (!texts || !label || key.empty() || !texts->HasKey(key)) return;
    label->SetText(texts->GetByKey(key));
}

void PanelText::RegisterViewComponent() {
    ui::ViewLoader::Register("PanelText",
                             [](engine::GameObject& object, const nlohmann::json& fields,
                                ui::ViewBuildContext&) -> engine::Component* {
                                 auto* text = object.AddComponent<PanelText>();
                                 auto it = fields.find("key");
                                 // A missing or non-string field leaves key empty, and Refresh
                                 // then does nothing.
                                 if (it != fields.end() && it->is_string())
                                     text->key = it->get<std::string>();
                                 return text;
                             });
}

}  // namespace fw
