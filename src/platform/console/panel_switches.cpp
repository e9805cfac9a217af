/*
 * Keeps debug switches in step with the preference store and with the owners that act on them. Add
 * reads a stored value into the variable before applying it, while Set parses text and hands over
 * to Changed, which stores first and applies second. Add itself writes nothing to the store, so a
 * switch added with readStored false leaves the stored value as it was.
 */
#include "platform/console/panel_switches.h"

#include "platform/log.h"
#include "platform/prefs.h"

namespace fw::console {

void PanelSwitches::Add(ConsoleField field, std::function<void()> apply, bool readStored) {
    const std::string key = kPrefsPrefix + field.Name();
    if (readStored && engine::PlayerPrefs::HasKey(key)) {
        const std::string stored = engine::PlayerPrefs::GetString(key, field.Format());
        if (!field.Parse(stored))
            engine::Log::Warning("[DebugPanel] stored {} is `{}`; keeping {}", key, stored,
                                 field.Format());
    }
    // Replacing a switch of the same name keeps one entry per name.
    for (auto& s : switches_)
        if (s.field.Name() == field.Name()) {
            // Replaced in place, so the switch keeps the index that Changed is called with.
            s = {std::move(field), std::move(apply)};
            if (s.apply) s.apply();
            return;
        }
    switches_.push_back({std::move(field), std::move(apply)});
    // Applied even when nothing was stored, so the owner starts out matching the variable.
    if (switches_.back().apply) switches_.back().apply();
}

void PanelSwitches::Changed(std::size_t index) {
    if (index >= switches_.size()) return;
    Switch& s = switches_[index];
    engine::PlayerPrefs::SetString(kPrefsPrefix + s.field.Name(), s.field.Format());
    if (s.apply) s.apply();
}

bool PanelSwitches::Set(std::string_view name, std::string_view value) {
    for (std::size_t i = 0; i < switches_.size(); ++i) {
        if (switches_[i].field.Name() != name) continue;
        if (!switches_[i].field.Parse(value)) {
            engine::Log::Error("[DebugPanel] switch `{}` takes no value `{}`", name, value);
            return false;
        }
        Changed(i);
        return true;
    }
    engine::Log::Error("[DebugPanel] no switch `{}`", name);
    return false;
}

}  // namespace fw::console
