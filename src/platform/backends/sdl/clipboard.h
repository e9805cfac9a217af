#pragma once
// The system clipboard for text input (copy and paste of nicknames and promo codes). Works only
// while the windowed face is open; elsewhere reads are empty and writes are refused quietly.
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

}  // namespace fw::engine
