// The outcome of whole command-line rides: `freewheel --headless --autoplay --autostart --frames 0
// --level N` (the ride starts as soon as the track is ready, not from the lobby) in a fresh data
// directory, for three tracks. A change made for speed must leave every ride
// exactly as it was, so each run's summary line (frames, fixed steps, game time, finish time,
// top speed, rivals, place, plate, money, knock-offs, coins, the sound clips and haptic events it
// set off) is compared with the one recorded before; a different line fails the benchmark. The time
// is the wall time of the whole run, start-up included.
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

// Recorded from the release build; the autopilot rides at full skill. A change that is meant
// to change the rides (the autopilot, the tracks, the rules) records them anew.
constexpr Expected kRides[] = {
    {1, 32.28,
     "freewheel: 1937 frames, 1614 fixed steps, 32.28 s game time, scene Track_01, level 1, "
     "finished in 27.9 s, top speed 127.2 km/h, rivals 60, place 20, plate 20 (Ruler), "
     "wallet 20, knocked 27 (money 2700), coins 5, 42 clips started, 38 haptic events (success 5, "
     "light 4, heavy 29, phone 0)"},
    {5, 34.30,
     "freewheel: 2058 frames, 1715 fixed steps, 34.30 s game time, scene Track_05, level 5, "
     "finished in 29.9 s, top speed 135.0 km/h, rivals 69, place 20, plate 30 (Ruler), "
     "wallet 30, knocked 28 (money 2800), coins 11, 45 clips started, 41 haptic events (success 5, "
     "light 6, heavy 30, phone 0)"},
    {12, 49.13,
     "freewheel: 2948 frames, 2456 fixed steps, 49.13 s game time, scene Track_12, level 12, "
     "finished in 44.7 s, top speed 144.0 km/h, rivals 116, place 31, plate 80 (Darts), "
     "wallet 80, knocked 34 (money 3400), coins 22, 70 clips started, 58 haptic events (success "
     "15, light 6, heavy 37, phone 0)"},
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
    // Where the statistics went names the run's own data folder.
    if (const auto at = out.find(", statistics in "); at != std::string::npos) out.resize(at);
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
            Run(std::string(FW_FREEWHEEL_EXE) +
                " --headless --autoplay --autostart --frames 0 --level " +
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
