#pragma once
// The game's one player of interface sounds and music, addressed by a clip's resource name
// ("bgm", "showcoins", "getcoins", "fail", "upgrade"), with the player's sound and vibration
// switches. Screens reach it through Instance(); it is null until the player exists (tests and
// tools without sound), so callers check.
#include <string>

namespace fw {

class IAudioMrg {
public:
    virtual ~IAudioMrg() = default;

    static IAudioMrg*& Instance() {
        static IAudioMrg* instance = nullptr;
        return instance;
    }

    virtual void PlaySound(const std::string& name, bool loop = false) = 0;
    virtual void StopSound(const std::string& name) = 0;
    virtual bool IsPlaying(const std::string& name) const = 0;
    virtual void PlayBgm() = 0;
    virtual void MuteSound() = 0;
    virtual void UnMuteSound() = 0;
    virtual void StopAllSound() = 0;
    virtual void PhoneShock() = 0;
    virtual void ToggleSound(bool on) = 0;
    virtual void ToggleVibrate(bool on) = 0;
};

}  // namespace fw
