/*
 * Ties each bicycle type's number to its name through one positional table; the name lookup reads
 * that table, and the list of all types is built from it at compile time. The enum, the count and
 * the table therefore have to change together.
 */
#pragma once
// The bicycle types. Their names double as storage keys, so they are spelled exactly as stored.
#include "platform/enum_names.h"

#include <array>
#include <string_view>

namespace fw {

// Values run from 0 to 34 without gaps, matching positions in the name table. Digits inside a name
// are not the value: Concept_Cycle_04 is 14, but Concept_Cycle_05 is 20.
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

// One more than the highest value, 34.
inline constexpr int kCycleIdCount = 35;

// Entry order must follow the values: position 19 holds "V2_BMX" because V2_BMX is 19. Two swapped
// entries would still compile, yet give each type the other's storage key.
inline constexpr engine::EnumNames<CycleId, kCycleIdCount> kCycleIdNames{{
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
}};

// The identifier's text ("Concept_Cycle_01"); empty for a value outside the list.
constexpr std::string_view CycleIdName(CycleId id) {
    return kCycleIdNames.Name(id);
}
// Every type in value order.
inline constexpr std::array<CycleId, kCycleIdCount> kAllCycleIds = kCycleIdNames.All();
// Hands out a reference to the one program-wide array, so it stays valid and looping over it
// copies nothing.
inline const std::array<CycleId, kCycleIdCount>& AllCycleIds() {
    return kAllCycleIds;
}

}  // namespace fw
