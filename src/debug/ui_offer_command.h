#pragma once
// Opens the special offer of the current bicycle by hand, or closes it.
#include "platform/console/console_command.h"

namespace fw {

class UISpecialOfferCommand : public console::ConsoleCommand {
public:
    static constexpr const char* kPath = "_UI/SpecialOffer";
    bool isShow = false;
    // Shown for symmetry with the bonus commands; the offer does not read it.
    int distance = 0;
    UISpecialOfferCommand();
    void Execute() override;
};

}  // namespace fw
