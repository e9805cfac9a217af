#pragma once
// The background tune: a cheerful 16-bar loop (melody, bass, off-beat chords, glockenspiel and
// drums) whose last bar leads back into its first.
#include "sound_buffer.h"

namespace fw::soundgen {

SoundBuffer MakeBgm();

}  // namespace fw::soundgen
