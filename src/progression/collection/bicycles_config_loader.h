#pragma once
// Reads the bicycle catalogue from its data file. The file is outside data: an entry that cannot
// be used (unknown bicycle, unknown unlock kind, a bicycle listed twice) is left out, a field of
// the wrong type or range takes its default, and each such fault is logged with the file's name,
// so a bad file gives a shorter catalogue and never a crash.
//
//   { "List": [ { "BicycleType": "MTB", "TrackToUnlock": 4, "needRVTime": 3,
//                 "exchangeCode": "", "bicycleIconName": "bicycle_MTB",
//                 "bicycleUnlockType": "LevelUnlock" }, ... ] }
#include "contracts/progression/bicycle_unlock.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace fw {

inline constexpr const char* kBicyclesConfigPath = "progression/BicyclesConfig.json";

// The catalogue of a parsed file; `file` names it in the log lines.
BicyclesConfig ParseBicyclesConfig(const nlohmann::json& data, const std::string& file);
// The catalogue of a file below assets/; empty (logged) when it is missing or malformed.
BicyclesConfig LoadBicyclesConfig(const std::string& path = kBicyclesConfigPath);

}  // namespace fw
