#pragma once
// The listener: the master volume everything is heard at, and the ears that sounds placed in
// the world are heard from. The volume is class-wide, as the game's audio manager sets it
// without holding a listener; the component marks where the listener sits in a scene (on the
// camera), and the last one enabled is the one that hears.
#include "platform/behaviour.h"
#include "platform/mathf.h"

namespace fw::audio {

class AudioListener final : public engine::Behaviour {
public:
    // Master volume, 0..1 (1 at start).
    static float volume();
    // Clamped to 0..1; takes effect on every sounding voice at once.
    static void SetVolume(float value);
    // Pauses all hearing (an advert over the game) without touching the volume, so a volume
    // set meanwhile (the sound switched off) is the one heard afterwards.
    static bool pause();
    static void SetPause(bool paused);

    // The listener that hears now, or null (then placed sounds are heard as if at the ears).
    static AudioListener* Current();
    // Where the hearing listener is and which way its right ear points (world, unit length);
    // false without one.
    static bool Pose(engine::Vector3& position, engine::Vector3& right);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace fw::audio
