#pragma once
// The game's debug console commands and debug panel switches, registered with the console.
namespace fw {

namespace console {
class DebugConsole;
}  // namespace console

class DebugCommands {
public:
    // Every command of the game, under its path.
    static void RegisterCommands(console::DebugConsole& console);
    // The panel's game switches (the bicycle catalogue's two, the advert outcome), each read
    // back from the store and applied.
    // The advert outcome keeps the launch's when `adsFromCommandLine` (the command line chose).
    static void RegisterPanel(console::DebugConsole& console, bool adsFromCommandLine);
};

}  // namespace fw
