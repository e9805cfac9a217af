#pragma once
// The loaders of outside data, each behind one entry that takes raw bytes: the fuzzing programs
// feed them generated inputs, and the regression test replays the shipped files and every input
// that once broke a loader. A loader must log and fall back on bad input, never crash or hang.
#include <string>
#include <string_view>
#include <vector>

namespace fw::fuzz {

struct FuzzTarget {
    const char* name;
    // Asset folders (below assets/) whose files seed the target's corpus, and the extension of
    // the files taken from them.
    std::vector<std::string> seedFolders;
    const char* seedExtension;
    // Loads one input; returns normally whatever the input holds.
    void (*run)(std::string_view input);
};

const std::vector<FuzzTarget>& Targets();
const FuzzTarget* Find(std::string_view name);

}  // namespace fw::fuzz
