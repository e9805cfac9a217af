#pragma once
// The whole program run in the test's process as a bot or CI runs it, on a data folder of its own
// (made fresh, removed after), with what it prints captured. Only the program's own tests, which
// link it, include this.
#include "app/program.h"
#include "content/track/track_scene_builder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fw::testing {

struct ProgramRun {
    int status = 0;
    std::string out;
};

// `args` follow the program's name; `--data-dir` and the folder (named after `name`) are added.
inline ProgramRun RunTheProgram(std::vector<std::string> args, const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("fw-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    args.insert(args.begin(), "freewheel");
    args.push_back("--data-dir");
    args.push_back(dir.string());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ::testing::internal::CaptureStdout();
    ProgramRun run;
    run.status = RunProgram(static_cast<int>(argv.size()), argv.data());
    run.out = ::testing::internal::GetCapturedStdout();
    std::filesystem::remove_all(dir);
    // The program adds the rig to every track built after it; later tests build their own.
    content::TrackSceneBuilder::ClearDecorators();
    return run;
}

}  // namespace fw::testing
