#pragma once
// The upgrade levels of every bicycle, kept in the preference store under the bicycle's name as a
// compact JSON record ({"id":1,"maxSpeed":2,"finishBonus":0,"handling":1,"isLocked":false}) and
// cached for the run. Stored records come from outside the game: a record that cannot be read
// whole is read member by member, and whatever is wrong (malformed text, wrong types, negative or
// huge levels, another bicycle's id, unknown members) is logged and replaced by a sane value, so a
// bad record never stops the game nor touches another bicycle's record.
#include "contracts/progression/cycle_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace fw {

class CycleDB {
public:
    // The highest level a stored record is read with; further purchases stay at it.
    static constexpr int kMaxLevel = 1'000'000;
    // Longer stored texts are not parsed at all: a real record is some 70 characters.
    static constexpr std::size_t kMaxRecordLength = 1024;

    // Empties the cache and loads the record of every CycleId, in identifier order.
    static void Preload();
    // The cached record of the bicycle, loaded from the store the first time.
    static CycleModel LoadCycle(CycleId id);
    // Writes the record under its bicycle's name (and keeps it in the cache).
    static void SaveCycle(const CycleModel& model);
    // Writes a fresh record for every CycleId; the cache is left as it is.
    static void Reset();
    // Forgets the cache, so the next load reads the store again (a restart does this).
    static void ClearCache();

    // The record's stored text, members in the stored order.
    static std::string ToJson(const CycleModel& model);
    // The record of bicycle id stored as text; faults are logged and replaced (see the top).
    static CycleModel FromJson(CycleId id, std::string_view text);

private:
    static std::vector<CycleModel>& cache();
};

}  // namespace fw
