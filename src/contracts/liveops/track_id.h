/*
 * Pairs a gapless enum of events with a compile-time table of their spellings, so code can pass a
 * typed value and still have its text.
 */
#pragma once
// The catalogue of tracked analytics events; an event's name is its value's name, spelled as
// the analytics services receive it.
#include "platform/enum_names.h"

namespace fw {

// Values run from 0 to 21 without gaps, matching positions in the name table below, so a new event
// goes at the end.
enum class TrackID {
    GameStarted = 0,
    LevelBegins = 1,
    LevelCompleted = 2,
    LevelRestarted = 3,
    LevelStuckRestarted = 4,
    LevelFailed = 5,
    LevelContinue = 6,
    Riding_start = 7,
    rival_knocked = 8,
    crush_bucks = 9,
    BonusDarts_coins = 10,
    BonusLine_coins = 11,
    SoundButtonPress = 12,
    VirboButtonPress = 13,
    OpenMainMenu = 14,
    AdsRewardClick = 15,
    AdsRewardErr = 16,
    AdsInterRequest = 17,
    AdsInterShow = 18,
    AdsInterErr = 19,
    AdsRewardShow = 20,
    AdsInterClick = 21,
};

// Strings stand in value order: AdsRewardShow = 20 is the 21st. A new event needs its string here
// and a larger 22.
inline constexpr engine::EnumNames<TrackID, 22> kTrackIDNames{{
    "GameStarted",         "LevelBegins",      "LevelCompleted",   "LevelRestarted",
    "LevelStuckRestarted", "LevelFailed",      "LevelContinue",    "Riding_start",
    "rival_knocked",       "crush_bucks",      "BonusDarts_coins", "BonusLine_coins",
    "SoundButtonPress",    "VirboButtonPress", "OpenMainMenu",     "AdsRewardClick",
    "AdsRewardErr",        "AdsInterRequest",  "AdsInterShow",     "AdsInterErr",
    "AdsRewardShow",       "AdsInterClick",
}};

}  // namespace fw
