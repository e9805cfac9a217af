/*
 * Gives the text ids their names, which serve as keys into the localization table, from an array
 * indexed by the id's numeric value.
 */
#include "screens/localization/text_id.h"

namespace fw {
namespace {

// The order must follow the values of TextId. Swapping two names here would make each of those ids
// show the other's text.
constexpr std::array<std::string_view, kTextIdCount> kNames = {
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
};

}  // namespace

const std::array<TextId, kTextIdCount>& AllTextIds() {
    static const std::array<TextId, kTextIdCount> all = [] {
        std::array<TextId, kTextIdCount> a{};
        for (int i = 0; i < kTextIdCount; ++i)
            a[static_cast<std::size_t>(i)] = static_cast<TextId>(i);
        return a;
    }();
    return all;
}

std::string_view TextIdName(TextId id) {
    const int i = static_cast<int>(id);
    return i >= 0 && i < kTextIdCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

// An id outside the range has an empty name and is written as its number instead, so -1 becomes
// "-1" and a failed lookup still shows which value was asked for.
std::string EnumName(TextId id) {
    std::string_view name = TextIdName(id);
    return name.empty() ? std::to_string(static_cast<int>(id)) : std::string(name);
}

}  // namespace fw
