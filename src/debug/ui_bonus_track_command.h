#pragma once
// Opens the bonus-track progress screen by hand, or closes it.
#include "platform/console/console_command.h"

namespace fw {

class UIBonusTrackCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_UI/BonusTrack";
    bool isShow = false;
    UIBonusTrackCommand();
    void Execute() override;
};

}  // namespace fw
