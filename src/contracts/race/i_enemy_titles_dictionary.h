#pragma once
// The name records rivals draw their names from.
#include "contracts/race/i_enemy_title.h"

namespace fw {

class IEnemyTitlesDictionary {
public:
    virtual ~IEnemyTitlesDictionary() = default;

    // A record drawn uniformly from the shared generator; null (and no draw) when there is none.
    virtual const IEnemyTitle* GetRandomTitle() const = 0;
};

}  // namespace fw
