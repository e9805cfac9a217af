#pragma once
// Lets the layouts of the bonus result screens name their views ("components": [{"type":
// "BonusDebreifingView"}], and "BonusFailView" with an optional "trackFormat"), and the
// multiplier "IncreaseCounter" the win view carries.
namespace fw {

// Registers the types with the view loader; calling it again changes nothing.
void RegisterBonusViewComponents();

}  // namespace fw
