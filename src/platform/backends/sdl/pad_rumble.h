#pragma once
// The haptics facility's SDL face: the first game controller with rumble motors plays the
// patterns. Pads may be plugged in or out at any time; the device opens the first one it finds
// when asked and lets go of one that has gone.
#include "platform/haptics/haptics.h"

#include <SDL2/SDL.h>

namespace fw::haptics {

class PadRumble final : public RumbleDevice {
public:
    // Null, with a warning, when SDL's game controller support cannot start.
    static std::unique_ptr<PadRumble> Open();
    ~PadRumble() override;

    bool Present() override;
    bool Rumble(float low, float high, int milliseconds) override;

private:
    PadRumble() = default;
    SDL_GameController* pad_ = nullptr;
};

// Makes windowed runs rumble a plugged-in gamepad (headless runs only record).
void UsePadRumble();

}  // namespace fw::haptics
