#pragma once
// A command of the debug console: registered under a path ("_Cheats/AddMoney"), it shows its
// public fields for editing and runs with Execute; some have further named actions with a run
// button of their own. The fields are the command's own variables, so what a tester set last
// stays for the next run of the command.
#include "platform/console/console_field.h"

#include <functional>
#include <string>
#include <vector>

namespace fw::console {

class ConsoleCommand {
public:
    struct Action {
        std::string name;
        std::function<void()> run;
    };

    explicit ConsoleCommand(std::string path) : path_(std::move(path)) {}
    virtual ~ConsoleCommand() = default;
    ConsoleCommand(const ConsoleCommand&) = delete;
    ConsoleCommand& operator=(const ConsoleCommand&) = delete;

    const std::string& Path() const { return path_; }
    std::vector<ConsoleField>& Fields() { return fields_; }
    const std::vector<ConsoleField>& Fields() const { return fields_; }
    const std::vector<Action>& Actions() const { return actions_; }

    ConsoleField* FindField(std::string_view name);
    const Action* FindAction(std::string_view name) const;

    virtual void Execute() = 0;

protected:
    void AddField(ConsoleField field) { fields_.push_back(std::move(field)); }
    void AddAction(std::string name, std::function<void()> run) {
        actions_.push_back({std::move(name), std::move(run)});
    }

private:
    std::string path_;
    std::vector<ConsoleField> fields_;
    std::vector<Action> actions_;
};

}  // namespace fw::console
