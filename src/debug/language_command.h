#pragma once
// Switches the interface language by hand (every screen's texts follow at once).
#include "platform/console/console_command.h"

namespace fw {

class LanguageCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "Language/Select Langauage";
    int languageId = 0;  // a LanguageId
    LanguageCommand();
    void Execute() override;
};

}  // namespace fw
