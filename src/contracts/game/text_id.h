#pragma once
// Keys of the screens' fixed texts. The key looked up in the localization table is the member's
// name, so the names are data and must not change.
#include "platform/enum_names.h"

#include <array>
#include <string>
#include <string_view>

namespace fw {

enum class TextId : int {
    Title = 0,
    Track = 1,
    Tutorial = 2,
    Fail = 3,
    Lose = 4,
    Restart = 5,
    Finish = 6,
    Place = 7,
    Knocks = 8,
    ClaimRV = 9,
    NoThanks = 10,
    Reward = 11,
    TryNow = 12,
    SpecialOffer = 13,
    BonusTrackHeader = 14,
    BonusTrackNumber = 15,
    AbilityMaxSpeed = 16,
    AbilityCoinsBonus = 17,
    AbilitySteering = 18,
    ReviveRV = 19,
    NewBicycleRV = 20,
    Distance = 21,
    BonusTrackExit = 22,
    BonusTrackAvailable = 23,
    BonusTrackUnlock = 24,
    BonusTrackSkip = 25,
};

inline constexpr int kTextIdCount = 26;

inline constexpr engine::EnumNames<TextId, kTextIdCount> kTextIdNames{{
    "Title",
    "Track",
    "Tutorial",
    "Fail",
    "Lose",
    "Restart",
    "Finish",
    "Place",
    "Knocks",
    "ClaimRV",
    "NoThanks",
    "Reward",
    "TryNow",
    "SpecialOffer",
    "BonusTrackHeader",
    "BonusTrackNumber",
    "AbilityMaxSpeed",
    "AbilityCoinsBonus",
    "AbilitySteering",
    "ReviveRV",
    "NewBicycleRV",
    "Distance",
    "BonusTrackExit",
    "BonusTrackAvailable",
    "BonusTrackUnlock",
    "BonusTrackSkip",
}};

// Every member, in value order.
inline constexpr std::array<TextId, kTextIdCount> kAllTextIds = kTextIdNames.All();
inline const std::array<TextId, kTextIdCount>& AllTextIds() {
    return kAllTextIds;
}

// The member's name ("BonusTrackHeader"); empty for a value outside the enumeration.
constexpr std::string_view TextIdName(TextId id) {
    return kTextIdNames.Name(id);
}

// The enum-member name used as the text key: the member's name, or the value's number for a
// value outside the enumeration.
inline std::string EnumName(TextId id) {
    return kTextIdNames.NameOrNumber(id);
}

}  // namespace fw
