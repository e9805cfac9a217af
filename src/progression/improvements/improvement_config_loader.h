#pragma once
// Reads the upgrade table of one bicycle from its data file, one file per bicycle named after the
// improvement controller's field for it ("DefaultBicycle", "MTBBicycle", ..., "Concept_Cycle_25"):
//
//   { "maxSpeed":    [ { "price": 0, "value": 0.0 }, { "price": 60, "value": 0.005 }, ... ],
//     "finishBonus": [ ... ], "handling": [ ... ] }
//
// A kind whose array is missing or holds an entry that is not a non-negative whole price with a
// finite value is read as empty (that upgrade cannot be bought and has no effect) and logged with
// the file's name; a missing or malformed file reads an all-empty table.
#include "contracts/game/cycle_id.h"
#include "contracts/progression/improvement_config.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace fw {

// The controller's field name of a bicycle's table: "DefaultBicycle", "MTBBicycle",
// "BigWheelCycle", "HighWayCycle", "SquareCycle", "ElectroCycle", "MotoCycle", and for every later
// bicycle its CycleId name.
std::string ImprovementConfigName(CycleId id);
// The data file of that table below assets/.
std::string ImprovementConfigPath(CycleId id);

ImprovementConfig ParseImprovementConfig(const nlohmann::json& data, const std::string& file);
ImprovementConfig LoadImprovementConfig(const std::string& path);

}  // namespace fw
