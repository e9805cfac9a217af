// Track building: working out a track's layout from its file, and building its whole scene
// (terrain collider and meshes, forest, obstacles, finish) through the scene manager, headless.
// Both must stay well under a second on one core for the longest track.
#include "content/player_rig/player_rig.h"
#include "content/track/track_description.h"
#include "content/track/track_generator.h"
#include "content/track/track_scene_builder.h"
#include "platform/application.h"
#include "platform/backends/headless/headless_face.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

using fw::content::TrackDescription;
using fw::content::TrackGenerator;

void BM_GenerateLayout(benchmark::State& state, const std::string& scene) {
    TrackDescription desc = TrackDescription::Load(scene);
    if (!desc.valid) {
        state.SkipWithError("track file missing");
        return;
    }
    std::size_t trees = 0, samples = 0;
    for (auto _ : state) {
        auto layout = TrackGenerator::Generate(desc);
        trees = layout.trees.size();
        samples = layout.terrain.heights.size();
        benchmark::DoNotOptimize(layout);
    }
    state.counters["terrain_samples"] = static_cast<double>(samples);
    state.counters["trees"] = static_cast<double>(trees);
}

void BM_LoadDescription(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TrackDescription::Load("Track_20"));
}

// Loads the track (the previous copy is unloaded first) and runs frames until it is active;
// with the player's rig (35 bicycle rigs, the ride sphere, camera and recovery pieces) or without.
void BM_BuildScene(benchmark::State& state, const std::string& scene, bool withRig) {
    fw::engine::Log::SetConsoleLevel(fw::engine::LogLevel::Warning);
    fw::engine::Application::Options o;
    o.face = std::make_unique<fw::engine::HeadlessFace>();
    fw::engine::Application app(std::move(o));
    fw::content::RegisterTrackScenes(app.sceneManager().registry());
    fw::content::TrackSceneBuilder::ClearDecorators();
    if (withRig) fw::content::RegisterPlayerRig();
    std::size_t objects = 0;
    for (auto _ : state) {
        app.sceneManager().LoadScene(scene);
        fw::engine::Scene* loaded = nullptr;
        for (int frame = 0; frame < 10 && !(loaded && loaded->isLoaded()); ++frame) {
            app.RunFrame();
            loaded = app.sceneManager().GetSceneByName(scene);
        }
        if (!loaded || !loaded->isLoaded()) {
            state.SkipWithError("the track did not load");
            return;
        }
        objects = loaded->objectCount();
    }
    state.counters["objects"] = static_cast<double>(objects);
}

// Track_20 is the longest track (1,500 m); Track_01 the shortest regular one.
BENCHMARK_CAPTURE(BM_GenerateLayout, longest, std::string("Track_20"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateLayout, shortest, std::string("Track_01"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDescription)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildScene, longest, std::string("Track_20"), false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_BuildScene, shortest, std::string("Track_01"), false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_BuildScene, longest_with_rig, std::string("Track_20"), true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_BuildScene, shortest_with_rig, std::string("Track_01"), true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
