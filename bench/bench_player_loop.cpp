// Cost of one frame of the player loop with many behaviours (headless, no physics or rendering).
#include "platform/application.h"
#include "platform/backends/headless/headless_face.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mathf.h"
#include "platform/time.h"

#include <benchmark/benchmark.h>

namespace {
using namespace fw::engine;

// A typical small gameplay behaviour: reads time, moves its transform a little.
class Spinner : public Behaviour {
public:
    float angle = 0;
    void FixedUpdate() override { angle += Time::deltaTime(); }
    void Update() override { transform()->Rotate(Vec3::up, Time::deltaTime() * 10.0f); }
    void LateUpdate() override { angle *= 0.999f; }
};

void BM_PlayerLoopFrame(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Application::Options o;
    o.face = std::make_unique<HeadlessFace>();
    Application app(std::move(o));
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        // Half at the root, half one level down, as scene objects usually are.
        Transform* parent = i % 2 ? nullptr : GameObject::Create("holder")->transform();
        GameObject::Create("spinner", parent)->AddComponent<Spinner>();
    }
    app.RunFrame();
    for (auto _ : state) app.RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["behaviours"] = count;
}
BENCHMARK(BM_PlayerLoopFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
