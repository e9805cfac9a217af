#pragma once
// The kinds of finish plate: a plate of a line pays where it lies, a darts plate is knocked loose
// by the landing. The value is what analytics and the coin events carry, so it may not change.

namespace fw {

enum class FinishBonusType : int {
    Ruler = 0,
    Darts = 1,
};

}  // namespace fw
