#pragma once
// Drives single elements of the in-game screen: running the command itself does nothing; its
// actions show or hide the bonus reward and the distance bar and set the distances.
#include "platform/console/console_command.h"

namespace fw {

class UIInGameController : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_UI/InGame";
    float currentDistance = 0.0f;  // metres
    float totalDistance = 0.0f;    // metres
    int bonusReward = 0;           // coins
    UIInGameController();
    void Execute() override;
};

}  // namespace fw
