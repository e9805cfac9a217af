#pragma once
// One logging front end for the whole game: three levels (log, warning, error), a development-only
// log that writes nothing in release builds, and assertions that stop only a development build.
#include <fmt/format.h>

#ifndef FW_DEVELOPMENT
#define FW_DEVELOPMENT 0
#endif

#include <functional>
#include <string>
#include <string_view>

namespace fw::engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    // Development-only log: compiled to nothing outside development builds.
    template <typename... Args>
    static void Dev([[maybe_unused]] fmt::format_string<Args...> f,
                    [[maybe_unused]] Args&&... args) {
#if FW_DEVELOPMENT
        Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
#endif
    }
    static constexpr bool kDevelopment = FW_DEVELOPMENT != 0;

    // An extra receiver of every line (tests capture lines, the console shows them). Lines
    // reach the sinks one at a time, also when several threads log at once, so a sink needs no
    // lock of its own. Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Quiet the console output (headless bots and tests keep sinks only).
    static void SetConsoleLevel(LogLevel minimum);
    // No console output at all (sinks still hear every line): for tools that expect floods of
    // error lines, such as the loaders' fuzzing.
    static void SilenceConsole();

    // Called on a failed assertion in a development build; the default aborts.
    using AssertHandler = std::function<void(std::string_view)>;
    static void SetAssertHandler(AssertHandler handler);
    static void AssertFailed(std::string_view message, const char* file, int line);
};

// Logs the failed condition's message; stops a development build (through the assert handler),
// lets a release build go on.
#define FW_ASSERT(cond, message)                                                     \
    do {                                                                             \
        if (!(cond)) ::fw::engine::Log::AssertFailed((message), __FILE__, __LINE__); \
    } while (0)

}  // namespace fw::engine
