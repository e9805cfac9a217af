#pragma once
// Lets view layouts name the lobby's components: LobbyView, UpgradePanelView ("verticalOffset":
// the buttons' height in the panel), UpgradeButtonView, TutorialView_Upgrade and
// TutorialView_Swipe. Each finds its widgets by name in its layout when it wakes.
namespace fw {

// Registers the types with the view loader; calling it again changes nothing.
void RegisterLobbyViewComponents();

}  // namespace fw
