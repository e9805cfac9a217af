/*
 * Sends rumble to one SDL game controller, which Present looks for again before each Rumble, so a
 * pad plugged in later is picked up without any event handling.
 */
#include "platform/backends/sdl/pad_rumble.h"

#include "platform/log.h"

#include <algorithm>

namespace fw::haptics {

std::unique_ptr<PadRumble> PadRumble::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::Warning("Haptics: SDL game controllers cannot start: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<PadRumble>(new PadRumble());
}

PadRumble::~PadRumble() {
    if (pad_) SDL_GameControllerClose(pad_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool PadRumble::Present() {
    // An unplugged pad is closed first, so the search below can replace it in the same call.
    if (pad_ && !SDL_GameControllerGetAttached(pad_)) {
        SDL_GameControllerClose(pad_);
        pad_ = nullptr;
    }
    if (pad_) return true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* pad = SDL_GameControllerOpen(i);
        if (!pad) continue;
        if (SDL_GameControllerHasRumble(pad)) {
            pad_ = pad;
            engine::Log::Info("Haptics: rumbling gamepad \"{}\"",
                              SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            return true;
        }
        // No rumble motors, so it is not kept open.
        SDL_GameControllerClose(pad);
    }
    return false;
}

bool PadRumble::Rumble(float low, float high, int milliseconds) {
    if (!Present()) return false;
    auto strength = [](float v) {
        // Maps 0 to 1 onto SDL's 16-bit range: 0.5 gives 32767.
        return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f);
    };
    // A negative duration becomes 0, as the unsigned cast would turn it into weeks. SDL returns 0
    // on success.
    return SDL_GameControllerRumble(pad_, strength(low), strength(high),
                                    static_cast<Uint32>(std::max(milliseconds, 0))) == 0;
}

void UsePadRumble() {
    Haptics::SetDeviceFactory([]() -> std::unique_ptr<RumbleDevice> { return PadRumble::Open(); });
}

}  // namespace fw::haptics
