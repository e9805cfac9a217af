#include "fuzz/harness/fuzz_world.h"

#include "content/startup_scenes.h"
#include "platform/application.h"
#include "platform/backends/headless/headless_face.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/resources.h"
#include "platform/scene_manager.h"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace fw::fuzz {

namespace {

// Made once and never destroyed: the fuzzing programs end through exit(), after the engine's own
// statics (the resource cache) may already be gone.
engine::Application*& App() {
    static engine::Application* app = nullptr;
    return app;
}

}  // namespace

FuzzWorld& FuzzWorld::Get() {
    static FuzzWorld world;
    return world;
}

FuzzWorld::FuzzWorld() {
    // Error lines are the expected answer to bad input; printing millions of them would be the
    // whole cost of a fuzzing run.
    engine::Log::SilenceConsole();
    engine::Log::SetAssertHandler([](std::string_view) {});
    engine::Application::Options o;
    o.face = std::make_unique<engine::HeadlessFace>();
    o.prefs = std::make_unique<engine::MemoryPreferenceStore>();
    App() = new engine::Application(std::move(o));
    engine::SceneRegistry registry;
    content::RegisterStartupScenes(registry);

    const auto base =
        std::filesystem::temp_directory_path() / ("freewheel-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    scratch = base.string();
    std::vector<std::filesystem::path> roots{base};
    for (const auto& r : engine::Resources::roots()) roots.push_back(r);
    engine::Resources::SetRoots(std::move(roots));
}

const std::string& FuzzWorld::Offer(const std::string& path, std::string_view input) {
    const auto full = std::filesystem::path(scratch) / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
    return path;
}

void FuzzWorld::Settle() {
    App()->RunFrame();
}

void FuzzWorld::ClearPrefs() {
    App()->prefs().DeleteAll();
}

}  // namespace fw::fuzz
