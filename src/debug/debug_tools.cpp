#include "debug/debug_tools.h"

#include "contracts/shell/i_level_controller.h"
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
    // The frame after Ready: the track load that raised it has ended, so a command may load
    // another track.
    if (ready_) {
        ran_ = true;
        console::DebugConsole::Get().RunQueued();
        return;
    }
    if (waiting_) return;
    // The level controller comes with the main scene; its first Ready means the screens and the
    // first track's services are there.
    auto* level = engine::FindObjectOfType<ILevelController>();
    if (!level) return;
    waiting_ = true;
    engine::Ref<DebugTools> self(this);
    level->OnReady([self] {
        if (self) self->ready_ = true;
    });
}

}  // namespace fw
