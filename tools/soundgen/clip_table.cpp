#include "clip_table.h"

#include "effect_clips.h"
#include "music.h"

#include <array>

namespace fw::soundgen {
namespace {

constexpr std::array kClips{
    ClipSpec{"bgm", 32.0, true, "background tune, stereo, loops seamlessly", &MakeBgm},
    ClipSpec{"showcoins", 1.0, false, "coins appearing: sparkly arpeggio", &MakeShowCoins},
    ClipSpec{"getcoins", 1.0, false, "coins collected: cash register jingle", &MakeGetCoins},
    ClipSpec{"fail", 1.5, false, "sad descending trombone", &MakeFail},
    ClipSpec{"upgrade", 0.8, false, "rising power-up", &MakeUpgrade},
    ClipSpec{"pedal", 1.0, true, "freewheel ticking and chain whirr", &MakePedal},
    ClipSpec{"wind", 2.0, true, "wind and rolling noise", &MakeWind},
    ClipSpec{"crash", 1.2, false, "thud and clattering parts", &MakeCrash},
    ClipSpec{"land", 0.4, false, "landing thump", &MakeLand},
    ClipSpec{"ramp", 0.7, false, "whoosh up a jump", &MakeRamp},
    ClipSpec{"knock", 0.8, false, "rival knocked off: hit and cartoon boing", &MakeKnock},
    ClipSpec{"plate", 1.3, false, "finish plate: bright bell and thud", &MakePlate},
    ClipSpec{"click", 0.07, false, "interface button", &MakeClick},
    ClipSpec{"coin", 0.4, false, "single coin pick-up ping", &MakeCoin},
};

}  // namespace

std::span<const ClipSpec> ClipTable() {
    return kClips;
}

const ClipSpec* FindClip(std::string_view name) {
    for (const ClipSpec& c : kClips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace fw::soundgen
