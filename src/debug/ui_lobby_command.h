#pragma once
// Opens or closes the lobby by hand.
#include "platform/console/console_command.h"

namespace fw {

class UILobbyCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_UI/Lobby";
    bool isShow = false;
    UILobbyCommand();
    void Execute() override;
};

}  // namespace fw
