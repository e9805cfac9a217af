// Every loader of outside data is fed the shipped files it normally reads and every input that
// once broke it (kept under tests/fuzz/regressions/<target>/). Under the sanitizers this is the
// check that none of them crashes, overflows or hangs again.
#include "fuzz/harness/fuzz_targets.h"
#include "fuzz/harness/fuzz_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fw::fuzz {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<fs::path> Seeds(const FuzzTarget& target) {
    std::vector<fs::path> found;
    for (const auto& folder : target.seedFolders) {
        const fs::path dir = fs::path(FW_SOURCE_DIR) / "assets" / folder;
        if (!fs::is_directory(dir)) continue;
        if (folder.empty()) {  // the top folder: only its own files are meant
            for (const auto& e : fs::directory_iterator(dir))
                if (e.is_regular_file() && e.path().filename() == target.seedExtension)
                    found.push_back(e.path());
            continue;
        }
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_regular_file() && EndsWith(e.path().filename().string(), target.seedExtension))
                found.push_back(e.path());
    }
    const fs::path kept = fs::path(FW_FUZZ_REGRESSIONS_DIR) / target.name;
    if (fs::is_directory(kept))
        for (const auto& e : fs::directory_iterator(kept))
            if (e.is_regular_file()) found.push_back(e.path());
    return found;
}

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, LoaderSurvivesItsShippedFilesAndKeptInputs) {
    const FuzzTarget* target = Find(GetParam());
    ASSERT_NE(target, nullptr);
    FuzzWorld::Get();
    const auto inputs = Seeds(*target);
    // Targets without shipped files keep hand-made seeds under the regressions folder.
    ASSERT_FALSE(inputs.empty()) << "no inputs for " << target->name;
    for (const auto& p : inputs) {
        SCOPED_TRACE(p.string());
        target->run(ReadFile(p));
    }
    // Byte-level damage of the first input: cut short, emptied, and one byte flipped through it.
    const std::string first = ReadFile(inputs.front());
    target->run("");
    target->run(first.substr(0, first.size() / 2));
    for (std::size_t i = 0; i < first.size(); i += std::max<std::size_t>(1, first.size() / 64)) {
        std::string damaged = first;
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5A);
        target->run(damaged);
    }
}

std::vector<std::string> TargetNames() {
    std::vector<std::string> names;
    for (const auto& t : Targets()) names.emplace_back(t.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Loaders, Replay, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace fw::fuzz
