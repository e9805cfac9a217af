#pragma once
// The system clipboard for text input (copy and paste of nicknames and promo codes). Works only
// while the windowed face is open; elsewhere reads are empty and writes are refused quietly.
#include "platform/ui/clipboard.h"

#include <string>

namespace fw::engine {

class Clipboard {
public:
    // Whether the platform clipboard can be used now (the SDL video subsystem is running).
    static bool Available();
    static bool HasText();
    // UTF-8 text on the clipboard; empty when there is none.
    static std::string GetText();
    // Puts UTF-8 text on the clipboard; false (with a log line) when that failed.
    static bool SetText(const std::string& text);
};

// The system clipboard as the widget toolkit's text fields use it.
class SystemClipboard final : public ui::IClipboard {
public:
    std::string GetText() const override { return Clipboard::GetText(); }
    bool SetText(const std::string& text) override { return Clipboard::SetText(text); }
    bool HasText() const override { return Clipboard::HasText(); }
};

}  // namespace fw::engine
