/*
 * Holds the upgrade tables in one static map that Init empties, Add fills and Get reads.
 */
#include "progression/improvements/cycle_config_db.h"

#include "platform/log.h"

namespace fw {

std::map<CycleId, ImprovementConfig>& CycleConfigDB::cache() {
    static std::map<CycleId, ImprovementConfig> c;
    return c;
}

void CycleConfigDB::Init() {
    cache().clear();
}

void CycleConfigDB::Add(CycleId id, ImprovementConfig data) {
    cache()[id] = std::move(data);
}

// The reference points into the map, so it must not be used after Init; a missing table gives a
// shared empty one.
const ImprovementConfig& CycleConfigDB::Get(CycleId id) {
    static const ImprovementConfig empty;
    auto it = cache().find(id);
    if (it != cache().end()) return it->second;
    engine::Log::Error("[CycleConfigDB] no upgrade table for {}", kCycleIdNames.NameOrNumber(id));
    return empty;
}

}  // namespace fw
