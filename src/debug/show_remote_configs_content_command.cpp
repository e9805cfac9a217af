/*
 * Looks up the Debugger component at each run and forwards the request to it, or logs an error
 * when there is none. The command takes no values, so its constructor adds no fields.
 */
#include "debug/show_remote_configs_content_command.h"

#include "debug/debugger.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace fw {

ShowRemoteConfigsContentCommand::ShowRemoteConfigsContentCommand() : ConsoleCommand(kPath) {}

void ShowRemoteConfigsContentCommand::Execute() {
    auto* debugger = engine::FindObjectOfType<Debugger>();
    if (!debugger) {
        engine::Log::Error("[DebugConsole] {}: no Debugger in the loaded scenes", kPath);
        return;
    }
    debugger->ShowRemoteConfigsContent();
}

}  // namespace fw
