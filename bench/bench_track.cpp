// Track building: working out a track's layout from its file, and building its whole scene
// (terrain collider and meshes, forest, obstacles, finish) through the scene manager, headless.
// Both must stay well under a second on one core for the longest track.
//
// BM_SwapTrack is the swap the player waits for: the real game booted (start chain, main scene,
// the player's rig and the rivals on every track) loads the longest track, Track_20, through its
// own track scene manager. "first" is the first track of a fresh game (the very first iteration
// of the process is the cold one: nothing built or read before; first_cold_ms reports it);
// "next" swaps from Track_19 to Track_20 (the unload of the previous track included).
//   swap_ms        wall time of the frames from the load request to the first frame of the
//                  loaded track (the same figure as the benchmark's time)
//   frames         frames the swap took
//   content_hash   every mesh and collider of the loaded track hashed (see SceneContent): the
//                  same figure before and after a change means the same track was built
#include "app/program.h"
#include "content/player_rig/player_rig.h"
#include "content/rivals/rival_field.h"
#include "content/track/track_description.h"
#include "content/track/track_generator.h"
#include "content/track/track_scene_builder.h"
#include "platform/application.h"
#include "platform/backends/headless/headless_face.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"
#include "platform/prefs.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "shell/bootstrap/game.h"
#include "shell/profile/user_config.h"
#include "shell/scenes/async_scenes_manager.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// What a built scene holds, to tell that a faster build still builds the same: every mesh of every
// level of detail and every collider, counted and hashed bit for bit (a single changed colour,
// normal or collider size changes content_hash).
struct SceneContent {
    double vertices = 0.0, triangles = 0.0, colliders = 0.0;
    std::uint64_t hash = 1469598103934665603ull;

    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const std::vector<T>& values) {
        AddBytes(values.data(), values.size() * sizeof(T));
        Add(values.size());
    }
    void Add(std::size_t value) { AddBytes(&value, sizeof value); }
    void Add(glm::vec3 v) { AddBytes(&v, sizeof v); }
};

SceneContent ContentOf(fw::engine::Scene& scene) {
    SceneContent out;
    for (fw::engine::GameObject* root : scene.GetRootGameObjects())
        root->VisitHierarchy(true, [&](fw::engine::GameObject& go) {
            for (auto* filter : go.GetComponents<fw::render::MeshFilter>()) {
                for (int lod = 0; lod < filter->lodCount(); ++lod) {
                    const fw::render::Mesh* mesh = filter->MeshForLod(lod).get();
                    if (!mesh) continue;
                    out.vertices += static_cast<double>(mesh->VertexCount());
                    out.triangles += static_cast<double>(mesh->TriangleCount());
                    out.Add(mesh->Vertices());
                    out.Add(mesh->Normals());
                    out.Add(mesh->Colors());
                    out.Add(mesh->Uv());
                    out.Add(mesh->Triangles());
                }
            }
            for (auto* collider : go.GetComponents<fw::physics::Collider>()) {
                out.colliders += 1.0;
                const fw::physics::Bounds b = collider->bounds();
                out.Add(b.center);
                out.Add(b.extents);
                out.Add(static_cast<std::size_t>(collider->isTrigger()));
            }
            return true;
        });
    return out;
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
    fw::engine::Scene* last = nullptr;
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
        last = loaded;
    }
    state.counters["objects"] = static_cast<double>(objects);
    if (!last) return;
    const SceneContent content = ContentOf(*last);
    state.counters["vertices"] = content.vertices;
    state.counters["triangles"] = content.triangles;
    state.counters["colliders"] = content.colliders;
    // The low 48 bits, which a double holds exactly.
    state.counters["content_hash"] = static_cast<double>(content.hash & 0xFFFFFFFFFFFFull);
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

constexpr int kFrameBound = 600;  // frames a boot or a swap may take before it counts as stuck

struct Swap {
    double seconds = 0.0;
    int frames = 0;
    bool done = false;
};

// Runs frames until the track scene manager has loaded a track and no load is running; the
// frames timed are those during which a load ran, and the first frame after it.
Swap RunUntilLoaded(fw::engine::Application& app, bool requested) {
    Swap swap;
    fw::AsyncScenesManager* manager = nullptr;
    bool seenLoading = requested;
    for (int frame = 0; frame < kFrameBound; ++frame) {
        if (!manager) manager = fw::engine::FindObjectOfType<fw::AsyncScenesManager>();
        const bool loadingBefore = manager && manager->IsSceneLoading();
        const auto begin = Clock::now();
        app.RunFrame();
        const double wall = Seconds(Clock::now() - begin);
        if (!manager) manager = fw::engine::FindObjectOfType<fw::AsyncScenesManager>();
        const bool loadingAfter = manager && manager->IsSceneLoading();
        if (seenLoading || loadingBefore || loadingAfter) {
            swap.seconds += wall;
            ++swap.frames;
        }
        if (seenLoading && !loadingBefore && !loadingAfter) {
            swap.done = manager && !manager->CurrentSceneParams().first.empty();
            return swap;
        }
        seenLoading = seenLoading || loadingBefore || loadingAfter;
    }
    return swap;
}

// The game booted headless with its first track being level `level`.
std::unique_ptr<fw::engine::Application> BootGame(int level) {
    fw::engine::Log::SetConsoleLevel(fw::engine::LogLevel::Warning);
    fw::content::SetRivalsSuppressed(false);
    fw::Game::SetSystemLanguageOverride("");
    fw::engine::Application::Options o;
    o.face = std::make_unique<fw::engine::HeadlessFace>();
    o.prefs = std::make_unique<fw::engine::MemoryPreferenceStore>();
    auto app = std::make_unique<fw::engine::Application>(std::move(o));
    fw::engine::PlayerPrefs::SetInt(fw::UserConfig::keyFinishedLevelId, level - 1);
    fw::content::TrackSceneBuilder::ClearDecorators();
    fw::RegisterGameScenes(app->sceneManager());
    app->sceneManager().LoadScene(0);
    return app;
}

bool LoadedTrackIs(const std::string& scene) {
    auto* manager = fw::engine::FindObjectOfType<fw::AsyncScenesManager>();
    return manager && manager->CurrentSceneParams().first == scene;
}

void BM_SwapTrack(benchmark::State& state, bool first) {
    Swap sum;
    double cold = -1.0;
    std::unique_ptr<fw::engine::Application> app;
    if (!first) {
        app = BootGame(19);
        if (!RunUntilLoaded(*app, false).done || !LoadedTrackIs("Track_19")) {
            state.SkipWithError("the game did not load Track_19");
            return;
        }
    }
    static bool processCold = true;
    for (auto _ : state) {
        Swap swap;
        if (first) {
            state.PauseTiming();
            app.reset();
            app = BootGame(20);
            state.ResumeTiming();
            swap = RunUntilLoaded(*app, false);
            if (processCold) cold = swap.seconds;
            processCold = false;
        } else {
            state.PauseTiming();
            auto* manager = fw::engine::FindObjectOfType<fw::AsyncScenesManager>();
            manager->LoadLevel(19);
            const bool back = RunUntilLoaded(*app, true).done && LoadedTrackIs("Track_19");
            state.ResumeTiming();
            if (!back) {
                state.SkipWithError("the game did not swap back to Track_19");
                break;
            }
            manager->LoadLevel(20);
            swap = RunUntilLoaded(*app, true);
        }
        if (!swap.done || !LoadedTrackIs("Track_20")) {
            state.SkipWithError("the game did not load Track_20");
            break;
        }
        state.SetIterationTime(swap.seconds);
        sum.seconds += swap.seconds;
        sum.frames += swap.frames;
    }
    if (fw::engine::Scene* loaded =
            app ? app->sceneManager().GetSceneByName("Track_20") : nullptr) {
        const SceneContent content = ContentOf(*loaded);
        state.counters["vertices"] = content.vertices;
        state.counters["colliders"] = content.colliders;
        state.counters["content_hash"] = static_cast<double>(content.hash & 0xFFFFFFFFFFFFull);
    }
    app.reset();
    fw::content::TrackSceneBuilder::ClearDecorators();
    const double n = static_cast<double>(state.iterations());
    state.counters["swap_ms"] = 1e3 * sum.seconds / n;
    state.counters["frames"] = static_cast<double>(sum.frames) / n;
    if (cold >= 0.0) state.counters["first_cold_ms"] = 1e3 * cold;
}

// Track_20 is the longest track (1,500 m); Track_01 the shortest regular one.
// The cold swap first, so that its first iteration is the first track built in the process.
BENCHMARK_CAPTURE(BM_SwapTrack, first, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_SwapTrack, next, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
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
