#pragma once
// The sounds placed in a track: the rider's rolling and air loops, the rivals' knock sounds, the
// ambient wind, the finish cheer and the thunder of stormy tracks. Each is a function of
// nothing, so every build makes the same sounds.
#include "sound_buffer.h"

namespace fw::soundgen {

// Loops.
SoundBuffer MakeGround();
SoundBuffer MakeAir();
SoundBuffer MakeAmbient();
// Rival knock sounds: three variants picked at random, and the plain one every knock plays
// when the default sound is chosen.
SoundBuffer MakeKnockSmack();
SoundBuffer MakeKnockBonk();
SoundBuffer MakeKnockClang();
SoundBuffer MakeKnockDefault();
// One-shots.
SoundBuffer MakeFinish();
SoundBuffer MakeThunderNear();
SoundBuffer MakeThunderFar();

}  // namespace fw::soundgen
