/*
 * Registers the commands and the panel in Awake, then polls each frame until the start screens
 * have settled and runs the queued command lines once. Both steps do nothing while the console is
 * disabled.
 */
#include "debug/debug_tools.h"

#include "debug/debug_commands.h"
#include "debug/debugger.h"
#include "platform/console/debug_console.h"
#include "platform/game_object.h"

namespace fw {

void DebugTools::Awake() {
    if (!console::DebugConsole::Enabled()) return;
    auto& console = console::DebugConsole::Get();
    DebugCommands::RegisterCommands(console);
    DebugCommands::RegisterPanel(console, adsFromCommandLine);
    if (!GetComponent<Debugger>()) gameObject()->AddComponent<Debugger>();
}

void DebugTools::Update() {
    if (ran_ || !console::DebugConsole::Enabled()) return;
    if (!wait_.Poll()) return;
    // Set before the queue runs, so a later Update cannot start it again.
    ran_ = true;
    console::DebugConsole::Get().RunQueued();
}

}  // namespace fw
