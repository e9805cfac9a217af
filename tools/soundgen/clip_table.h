#pragma once
// The game's sound clips: resource name, intended length, whether the game loops it, and the
// function that synthesises it.
#include "sound_buffer.h"

#include <span>
#include <string_view>

namespace fw::soundgen {

struct ClipRecipe {
    std::string_view name;
    double seconds;  // the length the generator makes
    bool loop;
    std::string_view description;
    SoundBuffer (*make)();
};

std::span<const ClipRecipe> ClipTable();
// The clip of that name, or null.
const ClipRecipe* FindClip(std::string_view name);

}  // namespace fw::soundgen
