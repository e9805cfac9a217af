#pragma once
// The debug panel's switches: each is a field (switch or choice) over a variable of its owner,
// with a function that applies a change. A switch's value is stored in the preference store under
// "DebugPanel.<name>" whenever it changes, and read back when the switch is added at the next
// start, so a tester's set-up survives a restart.
#include "platform/console/console_field.h"

#include <functional>
#include <string>
#include <vector>

namespace fw::console {

class PanelSwitches {
public:
    struct Switch {
        ConsoleField field;
        std::function<void()> apply;
    };
    static constexpr const char* kPrefsPrefix = "DebugPanel.";

    // Adds a switch, reads its stored value (if any, and unless `readStored` is false: the
    // command line said what it is this time) into the variable and applies it.
    void Add(ConsoleField field, std::function<void()> apply = {}, bool readStored = true);
    // Stores the switch's current value and applies it (the overlay calls this after an edit).
    void Changed(std::size_t index);
    // Sets a switch from text, stores and applies it; false for an unknown name or value.
    bool Set(std::string_view name, std::string_view value);

    std::vector<Switch>& Switches() { return switches_; }

private:
    std::vector<Switch> switches_;
};

}  // namespace fw::console
