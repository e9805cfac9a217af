/*
 * Keeps the registered commands, runs them from text lines and holds the latest log lines. A line
 * is split into words, matched to a command by path, checked, applied to the command's fields and
 * only then run. Queued lines take the same way through RunLine, one after another. Mistakes in a
 * line are reported through the engine log, so they also land in the console's own recent lines by
 * way of its sink.
 */
#include "platform/console/debug_console.h"

#include <algorithm>

namespace fw::console {

namespace {

constexpr std::size_t kRecentLogLines = 200;

// The words are views into line, which must stay alive while they are used. No word is ever empty,
// so callers may take front() unchecked. There is no quoting: a value cannot hold a blank.
std::vector<std::string_view> SplitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

const char* KindName(ConsoleField::Kind kind) {
    switch (kind) {
        case ConsoleField::Kind::Bool:
            return "switch (0 or 1)";
        case ConsoleField::Kind::Int:
            return "whole number";
        case ConsoleField::Kind::Float:
            return "number";
        case ConsoleField::Kind::Text:
            return "text";
        case ConsoleField::Kind::Choice:
            return "choice";
    }
    return "value";
}

}  // namespace

DebugConsole::DebugConsole(engine::Application&) {
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view message) {
        // Indexed by the level's numeric value, so the order here has to match LogLevel.
        static constexpr const char* kPrefix[] = {"", "[warning] ", "[error] "};
        recentLog_.push_back(kPrefix[static_cast<int>(level)] + std::string(message));
        while (recentLog_.size() > kRecentLogLines) recentLog_.pop_front();
    });
}

DebugConsole::~DebugConsole() {
    // The sink captured this, so it must not stay registered once the console is gone.
    engine::Log::RemoveSink(sink_);
}

DebugConsole& DebugConsole::Get() {
    return engine::Application::Current().Module<DebugConsole>();
}

// Unlike Get, usable when there may be no application: the answer is then null, as it is when
// FindModule finds no console.
DebugConsole* DebugConsole::TryGet() {
    auto* app = engine::Application::TryCurrent();
    return app ? app->FindModule<DebugConsole>() : nullptr;
}

// A command with a path already taken replaces the old one in its place and destroys it, so
// pointers to the old command got from Find or Commands dangle afterwards. The command must not be
// null, as its path is read for the comparison.
ConsoleCommand& DebugConsole::Register(std::unique_ptr<ConsoleCommand> command) {
    for (auto& c : commands_)
        if (c->Path() == command->Path()) {
            c = std::move(command);
            return *c;
        }
    commands_.push_back(std::move(command));
    return *commands_.back();
}

ConsoleCommand* DebugConsole::Find(std::string_view path) const {
    for (auto& c : commands_)
        if (c->Path() == path) return c.get();
    return nullptr;
}

std::vector<ConsoleCommand*> DebugConsole::Commands() const {
    std::vector<ConsoleCommand*> out;
    for (auto& c : commands_) out.push_back(c.get());
    // Only the returned list is sorted by path; commands_ keeps the order of registration.
    std::sort(out.begin(), out.end(),
              [](ConsoleCommand* a, ConsoleCommand* b) { return a->Path() < b->Path(); });
    return out;
}

// For example, "Shop/Give count=5 @Twice" finds the command "Shop/Give", sets its field count to 5
// and runs its action Twice in place of Execute. False means the line was refused and nothing ran.
bool DebugConsole::RunLine(std::string_view line) {
    // A path may hold blanks ("Language/Select Langauage"): it is every word before the first
    // assignment or action.
    const std::vector<std::string_view> words = SplitWords(line);
    std::string path;
    std::size_t i = 0;
    for (; i < words.size(); ++i) {
        if (words[i].find('=') != std::string_view::npos || words[i].front() == '@') break;
        // Words are joined by a single blank, however many blanks or tabs stood between them in
        // the line.
        if (!path.empty()) path += ' ';
        path += words[i];
    }
    if (path.empty()) {
        engine::Log::Error("[DebugConsole] `{}` names no command", line);
        return false;
    }
    ConsoleCommand* command = Find(path);
    if (!command) {
        engine::Log::Error("[DebugConsole] no command `{}`", path);
        return false;
    }
    // Every word is checked before anything is set, so a line with a mistake changes nothing.
    struct Assignment {
        ConsoleField* field;
        std::string_view value;
    };
    std::vector<Assignment> assignments;
    const ConsoleCommand::Action* action = nullptr;
    for (; i < words.size(); ++i) {
        std::string_view w = words[i];
        if (w.front() == '@') {
            // A later @word replaces an earlier one, so at most one action runs.
            action = command->FindAction(w.substr(1));
            if (!action) {
                engine::Log::Error("[DebugConsole] command `{}` has no action `{}`", path,
                                   w.substr(1));
                return false;
            }
            continue;
        }
        // Splits at the first '=', so "note=a=b" gives the field note the value "a=b".
        const std::size_t eq = w.find('=');
        if (eq == std::string_view::npos) {
            engine::Log::Error("[DebugConsole] `{}` of command `{}` is no field=value", w, path);
            return false;
        }
        std::string_view name = w.substr(0, eq);
        ConsoleField* field = command->FindField(name);
        if (!field) {
            engine::Log::Error("[DebugConsole] command `{}` has no field `{}`", path, name);
            return false;
        }
        assignments.push_back({field, w.substr(eq + 1)});
    }
    // Whether a value suits its field only shows when Parse tries it, so the old values are saved
    // as text first. With "count=5 speed=x", count is set, speed fails at k = 1, and the undo loop
    // restores index 0 alone; a failed Parse has left speed untouched.
    std::vector<std::string> before;
    for (auto& a : assignments) before.push_back(a.field->Format());
    for (std::size_t k = 0; k < assignments.size(); ++k) {
        Assignment& a = assignments[k];
        if (a.field->Parse(a.value)) continue;
        engine::Log::Error("[DebugConsole] field `{}` of command `{}` takes a {}, not `{}`",
                           a.field->Name(), path, KindName(a.field->GetKind()), a.value);
        // The fields set before the bad one get their values back.
        for (std::size_t j = k; j-- > 0;) assignments[j].field->Parse(before[j]);
        return false;
    }
    // Set before the run, so the path is already in place while the command executes; refused
    // lines leave it as it was.
    lastRun_ = path;
    if (action)
        action->run();
    else
        command->Execute();
    return true;
}

int DebugConsole::RunQueued() {
    int failed = 0;
    while (!queued_.empty()) {
        // Taken off the queue before it runs, so a command may queue further lines; those run in
        // this same call. The count returned covers refused lines.
        std::string line = std::move(queued_.front());
        queued_.pop_front();
        if (!RunLine(line)) ++failed;
    }
    return failed;
}

}  // namespace fw::console
