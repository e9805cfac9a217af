#pragma once

namespace fw {

// Whether the finish-zone trigger ends the ride (regular tracks) or not (the bonus track, whose
// ride ends on its distance ruler).
enum class PlayerFinishType { FinishZone = 0, BonusRuler = 1 };

}  // namespace fw
