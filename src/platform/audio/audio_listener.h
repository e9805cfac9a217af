#pragma once
// The listener: the master volume everything is heard at. The volume is class-wide, as the
// game's audio manager sets it without holding a listener; the component marks where the
// listener sits in a scene (on the camera).
#include "platform/behaviour.h"

namespace fw::audio {

class AudioListener final : public engine::Behaviour {
public:
    // Master volume, 0..1 (1 at start).
    static float volume();
    // Clamped to 0..1; takes effect on every sounding voice at once.
    static void SetVolume(float value);
};

}  // namespace fw::audio
