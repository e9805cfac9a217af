/*
 * Turns bicycle type values into their stored names and lists the types. Both functions rely on
 * the values running from 0 to kCycleIdCount - 1 without gaps, since a value serves directly as an
 * array index.
 */
#include "content/rig/cycle_id.h"

namespace fw::content {

namespace {

// Indexed by the enum's value, so the order must match CycleId: value 7 reads "Old_Cycle_03".
// Leaving an entry out still compiles, but shifts the names after it and leaves the last one
// empty.
constexpr std::array<std::string_view, kCycleIdCount> kNames = {
    "Default",
    "MTB",
    "BigWheel",
    "HighWay",
    "Square",
    "Electro",
    "Moto",
    "Old_Cycle_03",
    "Old_Cycle_05",
    "Noramal_cycle_1",
    "Noramal_cycle_3",
    "Concept_Cycle_01",
    "Concept_Cycle_02",
    "Concept_Cycle_03",
    "Concept_Cycle_04",
    "Noramal_cycle_4",
    "Noramal_cycle_7",
    "Noramal_cycle_12",
    "Noramal_cycle_13",
    "V2_BMX",
    "Concept_Cycle_05",
    "Concept_Cycle_07",
    "Concept_Cycle_08",
    "Concept_Cycle_09",
    "Concept_Cycle_10",
    "Concept_Cycle_11",
    "Concept_Cycle_12",
    "Concept_Cycle_13",
    "Concept_Cycle_16",
    "Concept_Cycle_17",
    "Concept_Cycle_18",
    "Concept_Cycle_21",
    "Concept_Cycle_22",
    "Concept_Cycle_24",
    "Concept_Cycle_25",
};

}  // namespace

std::string_view CycleIdName(CycleId id) {
    int i = static_cast<int>(id);
    if (i < 0 || i >= kCycleIdCount) return {};
    return kNames[static_cast<std::size_t>(i)];
}

const std::array<CycleId, kCycleIdCount>& AllCycleIds() {
    // Filled once, on the first call; later calls return the same array.
    static const std::array<CycleId, kCycleIdCount> ids = [] {
        std::array<CycleId, kCycleIdCount> a{};
        for (int i = 0; i < kCycleIdCount; ++i) a[static_cast<std::size_t>(i)] = CycleId(i);
        return a;
    }();
    return ids;
}

}  // namespace fw::content
