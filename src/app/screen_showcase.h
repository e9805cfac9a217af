#pragma once
// Opens one of the bonus and store screens as soon as the first track is ready and the lobby has
// opened, wired to the game's real services, so a player (or a screenshot) can see it before the
// screens that lead there are in place: the bonus win or fail screen, the shop (picking the first
// locked exchange bicycle and revealing its code, or typing a code into its field) or the special
// offer.
#include "debug/start_screens_wait.h"
#include "platform/behaviour.h"

#include <string>

namespace fw {

class ScreenShowcase : public engine::Behaviour {
public:
    // "bonus-win", "bonus-fail", "shop" or "offer".
    std::string what;
    // With "shop": typed into the code field and exchanged.
    std::string exchangeCode;
    bool typeCode = false;

    static bool IsKnown(const std::string& name);

    void Update() override;

private:
    void Open();
    StartScreensWait wait_;
    bool opened_ = false;
};

}  // namespace fw
