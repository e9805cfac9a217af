#pragma once
// Opens the win screen with a given place, knock-offs and track, or closes it; its second
// action shows the transition cover, the one screen nothing else in the game shows.
#include "platform/console/console_command.h"

namespace fw {

class UIDebreifingCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_UI/Debreifing";
    bool isShow = false;
    int place = 0;
    int knocks = 0;
    int track = 0;
    UIDebreifingCommand();
    void Execute() override;
};

}  // namespace fw
