#pragma once
// The kinds of bicycle a rival rides. The kind decides which wrecks the bicycle wreck pool hands
// out for the rival when it is knocked off.

namespace fw {

enum class VehicleType { Gorod = 0, BMX = 1, Krutoy = 2 };

}  // namespace fw
