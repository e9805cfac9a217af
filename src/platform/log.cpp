/*
 * Sends each log line to a stderr console and then to the registered sinks. All functions share
 * one LogState, created on first use. The console level filters just the console, so sinks hear
 * every line. Failed assertions go through Write too, before the handler or the abort.
 */
#include "platform/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <map>
#include <mutex>

namespace fw::engine {
namespace {

struct LogState {
    // Guards sinks and nextId; it isn't recursive, so it must not be held while a sink runs.
    std::mutex mutex;
    // Held while the sinks hear a line; recursive, so a sink may itself log.
    std::recursive_mutex delivery;
    // Ordered by id, so sinks hear a line in the order they were added.
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    Log::AssertHandler assertHandler;
    std::shared_ptr<spdlog::logger> console;
};

LogState& State() {
    static LogState state;
    // spdlog registers the logger by name and throws if that name is created twice, hence the
    // check.
    if (!state.console) {
        state.console = spdlog::stderr_color_mt("freewheel");
        state.console->set_pattern("%^[%L]%$ %v");
        state.console->set_level(spdlog::level::info);
    }
    return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    switch (level) {
        case LogLevel::Info:
            s.console->info(message);
            break;
        case LogLevel::Warning:
            s.console->warn(message);
            break;
        case LogLevel::Error:
            s.console->error(message);
            break;
    }
    // Works on a copy so that a sink can add or remove sinks without deadlocking on the mutex or
    // disturbing this loop. Such changes take effect from the next Write.
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        sinks = s.sinks;
    }
    std::lock_guard delivering(s.delivery);
    for (auto& [id, sink] : sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

void Log::SetConsoleLevel(LogLevel minimum) {
    // Indexed by LogLevel, so the entries must stay in the enum's order: Warning is 1 and picks
    // warn.
    static constexpr spdlog::level::level_enum levels[] = {spdlog::level::info, spdlog::level::warn,
                                                           spdlog::level::err};
    State().console->set_level(levels[static_cast<int>(minimum)]);
}

void Log::SilenceConsole() {
    State().console->set_level(spdlog::level::off);
}

void Log::SetAssertHandler(AssertHandler handler) {
    State().assertHandler = std::move(handler);
}

void Log::AssertFailed(std::string_view message, const char* file, int line) {
    Write(LogLevel::Error, fmt::format("Assertion failed: {} ({}:{})", message, file, line));
    if constexpr (kDevelopment) {
        // The handler gets the bare message without file and line. If it returns, execution goes
        // on after the assertion.
        if (auto& handler = State().assertHandler) {
            handler(message);
        } else {
            std::abort();
        }
    }
}

}  // namespace fw::engine
