#include "clip_table.h"

#include "effect_clips.h"
#include "music.h"

#include <array>

namespace fw::soundgen {
namespace {

constexpr std::array kClips{
    ClipRecipe{"bgm", 32.0, true, "background tune, stereo, loops seamlessly", &MakeBgm},
    ClipRecipe{"showcoins", 1.0, false, "coins appearing: sparkly arpeggio", &MakeShowCoins},
    ClipRecipe{"getcoins", 1.0, false, "coins collected: cash register jingle", &MakeGetCoins},
    ClipRecipe{"fail", 1.5, false, "sad descending trombone", &MakeFail},
    ClipRecipe{"upgrade", 0.8, false, "rising power-up", &MakeUpgrade},
    ClipRecipe{"pedal", 1.0, true, "freewheel ticking and chain whirr", &MakePedal},
    ClipRecipe{"wind", 2.0, true, "wind and rolling noise", &MakeWind},
    ClipRecipe{"crash", 1.2, false, "thud and clattering parts", &MakeCrash},
    ClipRecipe{"land", 0.4, false, "landing thump", &MakeLand},
    ClipRecipe{"ramp", 0.7, false, "whoosh up a jump", &MakeRamp},
    ClipRecipe{"knock", 0.8, false, "rival knocked off: hit and cartoon boing", &MakeKnock},
    ClipRecipe{"plate", 1.3, false, "finish plate: bright bell and thud", &MakePlate},
    ClipRecipe{"click", 0.07, false, "interface button", &MakeClick},
    ClipRecipe{"coin", 0.4, false, "single coin pick-up ping", &MakeCoin},
};

}  // namespace

std::span<const ClipRecipe> ClipTable() {
    return kClips;
}

const ClipRecipe* FindClip(std::string_view name) {
    for (const ClipRecipe& c : kClips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace fw::soundgen
