#pragma once
// Writes a clip as a 16-bit PCM WAV file.
#include "sound_buffer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fw::soundgen {

// The 16-bit samples a clip is stored as (rounded, clamped to the 16-bit range).
std::vector<std::int16_t> ToPcm16(const SoundBuffer& buffer);
// Returns false (and writes nothing usable) when the file cannot be written.
bool WriteWav(const std::string& path, const SoundBuffer& buffer);

}  // namespace fw::soundgen
