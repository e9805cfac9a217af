#pragma once
// Lets view layouts name the result screens' components: DebreifingView, FailView,
// BonusTrackView, FlyingCoinsView and IncreaseCounter ("labels": [names], "alignRef": a name,
// "max", "min", "decreaseSpeed").
namespace fw {

// Registers the types with the view loader; calling it again changes nothing.
void RegisterResultViewComponents();

}  // namespace fw
