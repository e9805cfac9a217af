#pragma once
// The debug console's registry and runner, an engine service: commands are registered under
// their paths, run from the overlay (F1 in the window) or from command lines of the form
// "PATH field=value ... [@Action]" queued at start-up and run in order once the game says its
// main scene is up. The panel's switches live here too (see PanelSwitches). A path or field that
// does not exist is an error line naming it, and nothing runs.
//
// Development builds have the console; a release build only when Enable(true) was called (the
// program's --debug-tools option), so a shipped game offers none of it.
#include "platform/application.h"
#include "platform/console/console_command.h"
#include "platform/console/panel_switches.h"
#include "platform/engine_module.h"
#include "platform/log.h"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fw::console {

class DebugConsole final : public engine::EngineModule {
public:
    explicit DebugConsole(engine::Application& app);
    ~DebugConsole() override;

    // The running application's console (created on first use).
    static DebugConsole& Get();
    static DebugConsole* TryGet();

    // Whether the tools may be used: always in a development build, in a release build only
    // after EnableInRelease.
    static bool Enabled() { return engine::Log::kDevelopment || enabledInRelease_; }
    static void EnableInRelease(bool on) { enabledInRelease_ = on; }

    // Adds a command (a command already at its path is replaced).
    ConsoleCommand& Register(std::unique_ptr<ConsoleCommand> command);
    template <typename T, typename... Args>
    T& Register(Args&&... args) {
        return static_cast<T&>(Register(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    ConsoleCommand* Find(std::string_view path) const;
    // Every command, sorted by path (the overlay's tree).
    std::vector<ConsoleCommand*> Commands() const;

    // Parses and runs one command line; false (with an error line naming the bad part) when
    // the path, a field, a value or an action is unknown, in which case nothing runs.
    bool RunLine(std::string_view line);
    // Lines kept for RunQueued, in order.
    void Enqueue(std::string line) { queued_.push_back(std::move(line)); }
    bool HasQueued() const { return !queued_.empty(); }
    // Runs the queued lines in order; returns how many failed.
    int RunQueued();

    // The path of the command the last good line ran (the overlay opens it first).
    const std::string& LastRunPath() const { return lastRun_; }

    PanelSwitches& Panel() { return panel_; }

    // Whether the overlay is open (set by the overlay; game input pauses for it).
    bool IsOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }
    void Toggle() { open_ = !open_; }

    // The last log lines, oldest first, for the overlay's log pane.
    const std::deque<std::string>& RecentLog() const { return recentLog_; }

private:
    static inline bool enabledInRelease_ = false;
    std::vector<std::unique_ptr<ConsoleCommand>> commands_;
    std::deque<std::string> queued_;
    PanelSwitches panel_;
    bool open_ = false;
    std::string lastRun_;
    std::deque<std::string> recentLog_;
    int sink_ = 0;
};

}  // namespace fw::console
