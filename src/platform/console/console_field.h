#pragma once
// One public field of a console command as the console shows and edits it: a name, a type the
// widgets know (switch, whole number, number, text) and the command's own variable behind it.
// The console reads and writes the variable itself, so the values a tester typed stay in the
// command for the rest of the run, and a command line's "field=value" goes through the same
// parsing as the console's input boxes.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fw::console {

class ConsoleField {
public:
    enum class Kind { Bool, Int, Float, Text, Choice };

    static ConsoleField Bool(std::string name, bool& value);
    static ConsoleField Int(std::string name, int& value);
    static ConsoleField Float(std::string name, float& value);
    static ConsoleField Text(std::string name, std::string& value);
    // A whole number shown as one of `names` (an enumeration: index i is value i).
    static ConsoleField Choice(std::string name, int& value, std::vector<std::string> names);

    const std::string& Name() const { return name_; }
    Kind GetKind() const { return kind_; }
    const std::vector<std::string>& ChoiceNames() const { return choices_; }

    // Sets the variable from text ("1", "true", "on" for switches; a choice takes its name or
    // its index); false, with the variable unchanged, when the text is no value of the type.
    bool Parse(std::string_view text);
    // The value as text, in the form Parse reads back.
    std::string Format() const;

    // The variable itself, for the console's widgets.
    bool* BoolValue() const { return kind_ == Kind::Bool ? std::get<bool*>(target_) : nullptr; }
    int* IntValue() const;
    float* FloatValue() const { return kind_ == Kind::Float ? std::get<float*>(target_) : nullptr; }
    std::string* TextValue() const {
        return kind_ == Kind::Text ? std::get<std::string*>(target_) : nullptr;
    }

private:
    ConsoleField(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}

    std::string name_;
    Kind kind_;
    std::variant<bool*, int*, float*, std::string*> target_;
    std::vector<std::string> choices_;
};

}  // namespace fw::console
