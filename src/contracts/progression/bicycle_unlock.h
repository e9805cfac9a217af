#pragma once
// One entry of the bicycle catalogue and the catalogue itself: which bicycle, how it unlocks
// (by reaching a track, by watching adverts or by an exchange code) and its icon. The list order
// is the carousel order in the lobby, and an index into it is what the selection stores.
#include "contracts/game/cycle_id.h"
#include "platform/enum_names.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw {

enum class BicycleUnlockType {
    LevelUnlock = 0,
    ExchangeUnlock = 1,
    RVUnlock = 2,
};

inline constexpr engine::EnumNames<BicycleUnlockType, 3> kBicycleUnlockTypeNames{{
    "LevelUnlock",
    "ExchangeUnlock",
    "RVUnlock",
}};

struct BicycleUnlock {
    CycleId BicycleType = CycleId::Default;
    // The level id from which a LevelUnlock bicycle is unlocked; also what the special offer
    // looks at.
    int TrackToUnlock = 0;
    // Rewarded adverts that unlock an RVUnlock bicycle.
    int needRVTime = 3;
    // Compared for exact equality with what the player types; opaque text.
    std::string exchangeCode;
    std::string bicycleIconName;
    BicycleUnlockType bicycleUnlockType = BicycleUnlockType::LevelUnlock;
};

struct BicyclesConfig {
    std::vector<BicycleUnlock> List;
};

}  // namespace fw
