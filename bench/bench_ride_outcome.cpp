// The outcome of whole command-line rides: `freewheel --headless --autoplay --frames 0 --level N`
// in a fresh data directory, for three tracks. A change made for speed must leave every ride
// exactly as it was, so each run's summary line (frames, fixed steps, game time, finish time,
// top speed, rivals, knock-offs) is compared with the one recorded before; a different line
// fails the benchmark. The time is the wall time of the whole run, start-up included.
//
// Counters:
//   realtime_x   game time of the run divided by its wall time
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct Expected {
    int level;
    double gameSeconds;
    const char* summary;
};

// Recorded from the release build before the speed work; the autopilot rides at full skill.
constexpr Expected kRides[] = {
    {1, 32.10,
     "freewheel: 1926 frames, 1605 fixed steps, 32.10 s game time, scene Track_01, level 1, "
     "finished in 27.7 s, top speed 128.2 km/h, rivals 60, knocked 22"},
    {5, 34.10,
     "freewheel: 2046 frames, 1705 fixed steps, 34.10 s game time, scene Track_05, level 5, "
     "finished in 29.7 s, top speed 135.4 km/h, rivals 69, knocked 29"},
    {12, 47.90,
     "freewheel: 2874 frames, 2395 fixed steps, 47.90 s game time, scene Track_12, level 12, "
     "finished in 43.5 s, top speed 144.0 km/h, rivals 116, knocked 54"},
};

// Runs the program and returns what it printed on its standard output, without the last
// newline; the log goes to /dev/null.
std::string Run(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pclose(pipe) != 0) return "(the run failed)";
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void BM_RideOutcome(benchmark::State& state, Expected expected) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("fw_ride_outcome_" + std::to_string(getpid()) + "_" + std::to_string(expected.level));
    double wall = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        const auto begin = std::chrono::steady_clock::now();
        const std::string summary =
            Run(std::string(FW_FREEWHEEL_EXE) + " --headless --autoplay --frames 0 --level " +
                std::to_string(expected.level) + " --data-dir " + dir.string());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        std::filesystem::remove_all(dir);
        if (summary != expected.summary) {
            state.SkipWithError(("the ride changed: " + summary).c_str());
            return;
        }
        state.SetIterationTime(seconds);
        wall += seconds;
    }
    state.counters["realtime_x"] =
        expected.gameSeconds * static_cast<double>(state.iterations()) / wall;
}

BENCHMARK_CAPTURE(BM_RideOutcome, level_1, kRides[0])
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RideOutcome, level_5, kRides[1])
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RideOutcome, level_12, kRides[2])
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
