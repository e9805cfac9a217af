#pragma once
// The bicycle types. Their names double as storage keys, so they are spelled exactly as stored.
#include <array>
#include <string_view>

namespace fw::content {

enum class CycleId {
    Default = 0,
    MTB = 1,
    BigWheel = 2,
    HighWay = 3,
    Square = 4,
    Electro = 5,
    Moto = 6,
    Old_Cycle_03 = 7,
    Old_Cycle_05 = 8,
    Noramal_cycle_1 = 9,
    Noramal_cycle_3 = 10,
    Concept_Cycle_01 = 11,
    Concept_Cycle_02 = 12,
    Concept_Cycle_03 = 13,
    Concept_Cycle_04 = 14,
    Noramal_cycle_4 = 15,
    Noramal_cycle_7 = 16,
    Noramal_cycle_12 = 17,
    Noramal_cycle_13 = 18,
    V2_BMX = 19,
    Concept_Cycle_05 = 20,
    Concept_Cycle_07 = 21,
    Concept_Cycle_08 = 22,
    Concept_Cycle_09 = 23,
    Concept_Cycle_10 = 24,
    Concept_Cycle_11 = 25,
    Concept_Cycle_12 = 26,
    Concept_Cycle_13 = 27,
    Concept_Cycle_16 = 28,
    Concept_Cycle_17 = 29,
    Concept_Cycle_18 = 30,
    Concept_Cycle_21 = 31,
    Concept_Cycle_22 = 32,
    Concept_Cycle_24 = 33,
    Concept_Cycle_25 = 34,
};

inline constexpr int kCycleIdCount = 35;

// The identifier's text ("Concept_Cycle_01"); empty for a value outside the list.
std::string_view CycleIdName(CycleId id);
// Every type in value order.
const std::array<CycleId, kCycleIdCount>& AllCycleIds();

}  // namespace fw::content
