#pragma once
// The clipboard text inputs paste from and the game copies codes to. The windowed face provides
// the system clipboard; headless runs and tests use the in-memory one.
#include <string>

namespace fw::ui {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // UTF-8 text on the clipboard; empty when there is none.
    virtual std::string GetText() const = 0;
    // False (logged by the implementation) when the text could not be put there.
    virtual bool SetText(const std::string& text) = 0;
    virtual bool HasText() const { return !GetText().empty(); }
};

class MemoryClipboard final : public IClipboard {
public:
    std::string GetText() const override { return text_; }
    bool SetText(const std::string& value) override {
        text_ = value;
        return true;
    }

private:
    std::string text_;
};

}  // namespace fw::ui
