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
//   peak_rss_mb  the run's peak resident memory (the kernel's high-water mark), megabytes
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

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

// Runs the program with its arguments and returns what it printed on its standard output,
// without the last newline; the log goes to /dev/null. peakKilobytes gets the run's peak
// resident memory, which only the waiting parent can read for this one child.
std::string Run(std::vector<std::string> args, long& peakKilobytes) {
    std::string out;
    peakKilobytes = 0;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "(the run failed)";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return "(the run failed)";
    }
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        out.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "(the run failed)";
    peakKilobytes = usage.ru_maxrss;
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
    long peakKilobytes = 0;
    for (auto _ : state) {
        long runKilobytes = 0;
        std::filesystem::remove_all(dir);
        const auto begin = std::chrono::steady_clock::now();
        const std::string summary =
            Run({FW_FREEWHEEL_EXE, "--headless", "--autoplay", "--autostart", "--frames", "0",
                 "--level", std::to_string(expected.level), "--data-dir", dir.string()},
                runKilobytes);
        peakKilobytes = std::max(peakKilobytes, runKilobytes);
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
    state.counters["peak_rss_mb"] = static_cast<double>(peakKilobytes) / 1024.0;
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
