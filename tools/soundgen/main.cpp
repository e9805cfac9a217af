// soundgen: synthesises the game's sound clips into a folder as 16-bit WAV files.
//
//   soundgen OUTPUT_DIR [NAME...]   generate every clip (or the named ones)
//   soundgen --list                 print the clip table
#include "clip_table.h"
#include "dsp.h"
#include "wav_writer.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using fw::soundgen::ClipRecipe;

void PrintUsage() {
    std::fprintf(
        stderr,
        "usage: soundgen OUTPUT_DIR [NAME...]  generate the clips (all, or the named ones)\n"
        "       soundgen --list                print the clip table\n");
}

void PrintTable() {
    for (const ClipRecipe& c : fw::soundgen::ClipTable()) {
        // The name is copied into a std::string to get a terminated string that %-10s can pad; the
        // description is printed by explicit length, so it needs no terminator.
        std::printf("%-10s %6.2f s  %-4s  %.*s\n", std::string(c.name).c_str(), c.seconds,
                    c.loop ? "loop" : "", static_cast<int>(c.description.size()),
                    c.description.data());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        PrintUsage();
        // Asking for help is a success, but a call without arguments is a usage error and exits
        // with 2, the same code as an unknown clip name.
        return args.empty() ? 2 : 0;
    }
    if (args[0] == "--list") {
        PrintTable();
        return 0;
    }

    std::filesystem::path dir(args[0]);
    std::error_code ec;
    // A directory that already exists sets no error here, so repeated runs into the same folder
    // work.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    // Names are resolved before anything is rendered, so one mistyped name ends the run with no
    // clip written. The pointers refer to entries of the clip table, which must therefore outlive
    // the loop below.
    std::vector<const ClipRecipe*> clips;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const ClipRecipe* c = fw::soundgen::FindClip(args[i]);
        if (!c) {
            std::fprintf(stderr, "soundgen: no clip named \"%.*s\" (see --list)\n",
                         static_cast<int>(args[i].size()), args[i].data());
            return 2;
        }
        clips.push_back(c);
    }
    if (clips.empty())
        for (const ClipRecipe& c : fw::soundgen::ClipTable()) clips.push_back(&c);

    // A failed write is counted and the remaining clips are still generated; the count only
    // decides the exit code.
    int failed = 0;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const ClipRecipe& c = *clips[i];
        fw::soundgen::SoundBuffer buffer = c.make();
        std::filesystem::path file = dir / (std::string(c.name) + ".wav");
        bool ok = fw::soundgen::WriteWav(file.string(), buffer);
        double peak = buffer.Peak();
        // log10 of zero is minus infinity, so a silent buffer is reported as -200 instead. A peak
        // of 0.891 prints as about -1.0.
        double peakDb = peak > 0.0 ? 20.0 * std::log10(peak) : -200.0;
        std::printf("soundgen [%zu/%zu] %-10s %6.2f s %s  peak %5.1f dBFS  %s%s\n", i + 1,
                    clips.size(), std::string(c.name).c_str(), buffer.length(),
                    buffer.channels() == 2 ? "stereo" : "mono  ", peakDb, file.c_str(),
                    ok ? "" : "  WRITE FAILED");
        // Rendering can be slow, and stdout is buffered when piped, so each line is pushed out as
        // its clip finishes.
        std::fflush(stdout);
        if (!ok) ++failed;
    }
    return failed ? 1 : 0;
}
