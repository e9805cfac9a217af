// Frame time of the renderer's showcase on SDL's offscreen driver (Mesa's software renderer) at
// the default 414 x 896 window, with the draw calls and triangles of a frame.
#include "content/showcase_scene.h"
#include "platform/application.h"
#include "platform/backends/sdl/sdl_face.h"
#include "platform/render/renderer.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace {

void BM_ShowcaseFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    fw::engine::SdlFace::Options o;
    o.vsync = false;
    o.fixedFrameTime = 1.0 / 60.0;
    auto face = fw::engine::SdlFace::Create(o);
    if (!face) {
        state.SkipWithError("no offscreen OpenGL window");
        return;
    }
    fw::engine::Application::Options ao;
    ao.face = std::move(face);
    fw::engine::Application app(std::move(ao));
    app.sceneManager().registry().Register(fw::kShowcaseSceneName, 0, fw::BuildShowcaseScene);
    app.sceneManager().LoadScene(0);
    auto& renderer = fw::render::Renderer::Get();
    app.Run(60);  // scene built, meshes uploaded
    glFinish();
    double drawCalls = 0, triangles = 0, visible = 0;
    for (auto _ : state) {
        app.RunFrame();
        // The software renderer works behind the swap; wait for it so the frame is all counted.
        glFinish();
        drawCalls += renderer.stats().drawCalls;
        triangles += static_cast<double>(renderer.stats().triangles);
        visible += renderer.stats().visibleRenderers;
    }
    double n = static_cast<double>(state.iterations());
    state.counters["drawCalls"] = drawCalls / n;
    state.counters["triangles"] = triangles / n;
    state.counters["visible"] = visible / n;
}
BENCHMARK(BM_ShowcaseFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
