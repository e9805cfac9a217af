#pragma once
// The upgrade tables of the bicycles, by CycleId, for the run. A bicycle without a table reads an
// empty one: it has no upgrade to buy and no effect.
#include "contracts/game/cycle_id.h"
#include "contracts/progression/improvement_config.h"

#include <map>

namespace fw {

class CycleConfigDB {
public:
    // Forgets every table.
    static void Init();
    // Adds the table of a bicycle, or replaces the one it had.
    static void Add(CycleId id, ImprovementConfig data);
    static const ImprovementConfig& Get(CycleId id);

private:
    static std::map<CycleId, ImprovementConfig>& cache();
};

}  // namespace fw
