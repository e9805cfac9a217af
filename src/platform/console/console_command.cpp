/*
 * Finds a command's fields and actions by exact, case-sensitive name; the first one added wins and
 * null means no match.
 */
#include "platform/console/console_command.h"

namespace fw::console {

ConsoleField* ConsoleCommand::FindField(std::string_view name) {
    for (auto& f : fields_)
        if (f.Name() == name) return &f;
    return nullptr;
}

const ConsoleCommand::Action* ConsoleCommand::FindAction(std::string_view name) const {
    for (auto& a : actions_)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace fw::console
