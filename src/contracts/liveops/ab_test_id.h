#pragma once
// The configured tests of the game. The registry finds a test by the name of its value, so the
// names are spelled as the configuration spells them.
#include "platform/enum_names.h"

namespace fw {

enum class AbTestId {
    BonusTrack = 0,
    BicyclePopup = 1,
    PopupSetup = 2,
    InterFirst = 3,
    EnemySound = 4
};

inline constexpr engine::EnumNames<AbTestId, 5> kAbTestIdNames{
    {"BonusTrack", "BicyclePopup", "PopupSetup", "InterFirst", "EnemySound"}};

}  // namespace fw
