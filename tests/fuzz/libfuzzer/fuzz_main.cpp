// One libFuzzer program per loader: FW_FUZZ_TARGET names the loader this program feeds.
#include "fuzz/harness/fuzz_targets.h"
#include "fuzz/harness/fuzz_world.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Set up on the first input only; a wrong target name aborts before the world is built.
    static const fw::fuzz::FuzzTarget* target = [] {
        const auto* found = fw::fuzz::Find(FW_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "no fuzz target named %s\n", FW_FUZZ_TARGET);
            std::abort();
        }
        fw::fuzz::FuzzWorld::Get();
        return found;
    }();
    // A view, not a copy: the bytes have no terminating zero and belong to libFuzzer.
    target->run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
