// A headless ride as bots and CI run it: the real game booted in-process (start chain, main
// scene, the first track with the player's rig), the ride started at once and ridden to the
// finish by the autopilot at full skill. Each iteration is one whole ride in a fresh
// application; the timed part is the ride itself, from the start to the finish, frame by frame.
//
// Counters (averaged over the rides):
//   frame_us          wall time of one frame of the ride (game code, physics, the rest)
//   frame_p99_us      99th percentile of it; frame_max_us the slowest ride frame
//   physics_us        of frame_us, the time inside the physics world's fixed step
//   physics_pct       that share in percent
//   step_us           one physics step (there are about five for every six frames)
//   ride_game_s       game time of the ride; ride_wall_s its wall time
//   realtime_x        how many times faster than real time the ride runs
//   boot_wall_s       wall time from the boot to the start of the ride
// BM_MoveRivalsOneStep times the path mover alone; see there.
#include "app/autopilot.h"
#include "app/autostart.h"
#include "app/program.h"
#include "content/rivals/rival_field.h"
#include "content/track/track_scene_builder.h"
#include "contracts/shell/i_level_controller.h"
#include "platform/application.h"
#include "platform/backends/headless/headless_face.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "race/paths/way_path_loader_mover.h"
#include "shell/bootstrap/game.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Time spent in the physics world's fixed step, summed.
struct StepTime {
    Clock::time_point begin;
    double seconds = 0.0;
    std::uint64_t steps = 0;
};

// The application steps its modules in the order they were made, so one module made right
// before the physics world and one made right after it bracket exactly the world's step.
class StepTimerBegin final : public fw::engine::EngineModule {
public:
    explicit StepTimerBegin(StepTime& time) : time_(time) {}
    void FixedStep(float) override { time_.begin = Clock::now(); }

private:
    StepTime& time_;
};

class StepTimerEnd final : public fw::engine::EngineModule {
public:
    explicit StepTimerEnd(StepTime& time) : time_(time) {}
    void FixedStep(float) override {
        time_.seconds += Seconds(Clock::now() - time_.begin);
        ++time_.steps;
    }

private:
    StepTime& time_;
};

struct Ride {
    bool finished = false;
    bool failed = false;
    int frames = 0;
    double wall = 0.0;  // seconds of the ride frames
    double gameTime = 0.0;
    double physics = 0.0;
    std::uint64_t steps = 0;
    double boot = 0.0;
    double p99 = 0.0, max = 0.0;  // seconds of one frame
};

constexpr float kBootBound = 30.0f;  // game time until the ride has started
constexpr float kRideBound = 120.0f;

Ride RideFirstTrack() {
    Ride ride;
    fw::engine::Application::Options o;
    o.face = std::make_unique<fw::engine::HeadlessFace>();
    o.prefs = std::make_unique<fw::engine::MemoryPreferenceStore>();
    fw::engine::Application app(std::move(o));
    StepTime physics;
    if (app.FindModule<fw::physics::PhysicsWorld>()) return ride;  // cannot bracket it
    auto begin = std::make_unique<StepTimerBegin>(physics);
    auto end = std::make_unique<StepTimerEnd>(physics);
    const fw::engine::EngineModule* first = begin.get();
    const fw::engine::EngineModule* last = end.get();
    app.AddModule(std::type_index(typeid(StepTimerBegin)), std::move(begin));
    const fw::engine::EngineModule* world = &app.Module<fw::physics::PhysicsWorld>();
    app.AddModule(std::type_index(typeid(StepTimerEnd)), std::move(end));
    const auto modules = app.modulesForAssets();
    if (modules.size() != 3 || modules[0] != first || modules[1] != world || modules[2] != last)
        return ride;

    // Each ride registers the game anew; the rig is added to the tracks once.
    fw::content::TrackSceneBuilder::ClearDecorators();
    fw::RegisterGameScenes(app.sceneManager());
    const auto bootStart = Clock::now();
    app.sceneManager().LoadScene(0);
    auto* starter = fw::engine::GameObject::Create("Autostart");
    app.sceneManager().DontDestroyOnLoad(starter);
    auto* autostart = starter->AddComponent<fw::Autostart>();
    auto* pilot = fw::engine::GameObject::Create("Autopilot");
    app.sceneManager().DontDestroyOnLoad(pilot);
    pilot->AddComponent<fw::Autopilot>()->SetSkill(1.0f);

    while (!autostart->started() && app.clock().time < kBootBound) app.RunFrame();
    ride.boot = Seconds(Clock::now() - bootStart);
    auto* level = fw::engine::FindObjectOfType<fw::ILevelController>();
    if (!autostart->started() || !level) return ride;
    fw::engine::ScopedConnection complete =
        level->LevelComplete().Add([&ride](void*, const fw::LevelArgs&) { ride.finished = true; });
    fw::engine::ScopedConnection fail =
        level->LevelFail().Add([&ride](void*, const fw::LevelFailArgs&) { ride.failed = true; });

    const float startTime = app.clock().time;
    const double physicsAtStart = physics.seconds;
    const std::uint64_t stepsAtStart = physics.steps;
    std::vector<double> frames;
    frames.reserve(4096);
    while (!ride.finished && !ride.failed && app.clock().time - startTime < kRideBound) {
        const auto begin = Clock::now();
        app.RunFrame();
        frames.push_back(Seconds(Clock::now() - begin));
    }
    ride.gameTime = app.clock().time - startTime;
    ride.physics = physics.seconds - physicsAtStart;
    ride.steps = physics.steps - stepsAtStart;
    ride.frames = static_cast<int>(frames.size());
    for (double f : frames) ride.wall += f;
    if (!frames.empty()) {
        std::sort(frames.begin(), frames.end());
        ride.max = frames.back();
        ride.p99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }
    fw::content::TrackSceneBuilder::ClearDecorators();
    return ride;
}

// Argument 1: with the track's field of rivals; 0: the track ridden alone.
void BM_RideFirstTrack(benchmark::State& state) {
    fw::engine::Log::SetConsoleLevel(fw::engine::LogLevel::Warning);
    fw::content::SetRivalsSuppressed(state.range(0) == 0);
    fw::Game::SetSystemLanguageOverride("");
    Ride sum;
    for (auto _ : state) {
        const Ride ride = RideFirstTrack();
        if (!ride.finished) {
            state.SkipWithError(ride.failed   ? "the autopilot crashed"
                                : ride.frames ? "the ride did not finish"
                                              : "the ride could not be set up or started");
            return;
        }
        state.SetIterationTime(ride.wall);
        sum.frames += ride.frames;
        sum.wall += ride.wall;
        sum.gameTime += ride.gameTime;
        sum.physics += ride.physics;
        sum.steps += ride.steps;
        sum.boot += ride.boot;
        sum.p99 += ride.p99;
        sum.max += ride.max;
    }
    const double n = static_cast<double>(state.iterations());
    const double frames = static_cast<double>(sum.frames);
    state.counters["frames"] = frames / n;
    state.counters["frame_us"] = 1e6 * sum.wall / frames;
    state.counters["frame_p99_us"] = 1e6 * sum.p99 / n;
    state.counters["frame_max_us"] = 1e6 * sum.max / n;
    state.counters["physics_us"] = 1e6 * sum.physics / frames;
    state.counters["physics_pct"] = 100.0 * sum.physics / sum.wall;
    state.counters["step_us"] = 1e6 * sum.physics / static_cast<double>(sum.steps);
    state.counters["ride_game_s"] = sum.gameTime / n;
    state.counters["ride_wall_s"] = sum.wall / n;
    state.counters["realtime_x"] = sum.gameTime / sum.wall;
    state.counters["boot_wall_s"] = sum.boot / n;
    fw::content::SetRivalsSuppressed(false);
}

BENCHMARK(BM_RideFirstTrack)
    ->ArgName("rivals")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The path mover's own work in one physics step on the first track: every rival moved along
// its path, those near the player posed, their wheels turned and their name tags turned to the
// camera. The game is booted and the ride started as above; each iteration is one step of the
// mover alone (the physics world's step is left out), with the player standing at the start,
// so the rivals near it are posed in full.
void BM_MoveRivalsOneStep(benchmark::State& state) {
    fw::engine::Log::SetConsoleLevel(fw::engine::LogLevel::Warning);
    fw::content::SetRivalsSuppressed(false);
    fw::Game::SetSystemLanguageOverride("");
    fw::engine::Application::Options o;
    o.face = std::make_unique<fw::engine::HeadlessFace>();
    o.prefs = std::make_unique<fw::engine::MemoryPreferenceStore>();
    fw::engine::Application app(std::move(o));
    fw::content::TrackSceneBuilder::ClearDecorators();
    fw::RegisterGameScenes(app.sceneManager());
    app.sceneManager().LoadScene(0);
    auto* starter = fw::engine::GameObject::Create("Autostart");
    app.sceneManager().DontDestroyOnLoad(starter);
    auto* autostart = starter->AddComponent<fw::Autostart>();
    while (!autostart->started() && app.clock().time < kBootBound) app.RunFrame();
    auto* mover = fw::engine::FindObjectOfType<fw::WayPathLoaderMover>();
    if (!autostart->started() || !mover || mover->Enemies().empty()) {
        state.SkipWithError("the ride with its rivals could not be set up");
        return;
    }
    for (auto _ : state) mover->FixedUpdate();
    state.counters["rivals"] = static_cast<double>(mover->Enemies().size());
    state.counters["step_us_per_rival"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(mover->Enemies().size()),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    fw::content::TrackSceneBuilder::ClearDecorators();
}

BENCHMARK(BM_MoveRivalsOneStep)->Iterations(1500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
