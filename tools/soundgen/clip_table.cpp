/*
 * Ties each clip name to its length, loop flag and synthesis function in one constant table, and
 * hands out views of it. Looking a clip up synthesises nothing; the caller runs make itself. The
 * table lives as long as the program, so the returned spans and pointers stay valid and need no
 * freeing.
 */
#include "clip_table.h"

#include "effect_clips.h"
#include "music.h"
#include "track_clips.h"

#include <array>

namespace fw::soundgen {
namespace {

// Names must be unique, since FindClip stops at the first match. The soundgen test keeps its own
// list of names and loop flags, so adding, renaming or removing a clip here means changing that
// list as well.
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
    ClipRecipe{"ground", 2.0, true, "tyres rolling on snow and grit", &MakeGround},
    ClipRecipe{"air", 2.0, true, "airborne: air rushing past, spokes whirring", &MakeAir},
    ClipRecipe{"ambient", 4.0, true, "distant mountain wind in slow gusts", &MakeAmbient},
    ClipRecipe{"knock_smack", 0.7, false, "rival knocked off: smack and oof", &MakeKnockSmack},
    ClipRecipe{"knock_bonk", 0.6, false, "rival knocked off: hollow helmet bonk", &MakeKnockBonk},
    ClipRecipe{"knock_clang", 0.9, false, "rival knocked off: thud and frame clang",
               &MakeKnockClang},
    ClipRecipe{"knock_default", 0.4, false, "rival knocked off: the one plain hit",
               &MakeKnockDefault},
    ClipRecipe{"finish", 2.2, false, "through the finish: fanfare and cheer", &MakeFinish},
    ClipRecipe{"thunder_near", 3.0, false, "lightning close by: crack and rumble",
               &MakeThunderNear},
    ClipRecipe{"thunder_far", 3.5, false, "lightning far off: low grumble", &MakeThunderFar},
};

}  // namespace

std::span<const ClipRecipe> ClipTable() {
    return kClips;
}

// Compares names exactly, including case, in table order. An unknown name gives null, so check the
// result before calling make.
const ClipRecipe* FindClip(std::string_view name) {
    for (const ClipRecipe& c : kClips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace fw::soundgen
