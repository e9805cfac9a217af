#pragma once
// The small headless world the fuzzed loaders run in: one engine with an in-memory store, the
// game's view components and decisions registered, logging kept off the console, and a
// scratch folder searched first for resources so an input can be offered as a data file.
#include <string>
#include <string_view>

namespace fw::fuzz {

class FuzzWorld {
public:
    static FuzzWorld& Get();

    // Writes the input as the resource at `path` (below the scratch root) and returns the path.
    const std::string& Offer(const std::string& path, std::string_view input);
    // Destroys what the last input built (one frame of the player loop).
    void Settle();
    // Forgets every stored preference.
    void ClearPrefs();

private:
    FuzzWorld();
    std::string scratch;
};

}  // namespace fw::fuzz
