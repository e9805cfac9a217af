#pragma once
// A track's rival settings: its recorded rides and how densely rivals are scattered on them.
#include "contracts/race/player_path_with_rotation.h"

namespace fw {

class ILevelPathProvider {
public:
    virtual ~ILevelPathProvider() = default;

    virtual const PlayerPathList& PathList() const = 0;
    // Chance factor of a rival on a usable point on platforms other than Android.
    virtual float SpawnRatio() const = 0;
    // The chance factor in force (the game's platform is Android).
    virtual float SpawnRatioAndroid() const = 0;
    // Metres: no rival starts this close to the finish zone or closer.
    virtual float FinishDistance() const = 0;
    // Leading points of every path that are never used.
    virtual int SkipFirstAmount() const = 0;
};

}  // namespace fw
