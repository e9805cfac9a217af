#pragma once
// The game's short sounds, each a function of nothing: same call, same sound.
#include "sound_buffer.h"

namespace fw::soundgen {

SoundBuffer MakeShowCoins();
SoundBuffer MakeGetCoins();
SoundBuffer MakeFail();
SoundBuffer MakeUpgrade();
SoundBuffer MakePedal();
SoundBuffer MakeWind();
SoundBuffer MakeCrash();
SoundBuffer MakeLand();
SoundBuffer MakeRamp();
SoundBuffer MakeKnock();
SoundBuffer MakePlate();
SoundBuffer MakeClick();
SoundBuffer MakeCoin();

}  // namespace fw::soundgen
