#pragma once
// The particle module: keeps the enabled particle systems and advances each of them once per
// frame, after LateUpdate and before anything is drawn, by the frame's game time (or its real
// time for systems that keep going while the game is paused). It needs no GL, so a headless run
// moves every effect exactly as a window does; the renderer reads the systems to draw them.
#include "platform/application.h"

#include <vector>

namespace fw::render {

class ParticleSystem;

class ParticleSimulation final : public engine::EngineModule {
public:
    explicit ParticleSimulation(engine::Application& app);

    // The running application's particle module (created on first use).
    static ParticleSimulation& Get();
    // Null when no application runs or it has no particle module yet.
    static ParticleSimulation* Find();

    // Registry, kept by the systems while they are enabled. A removed system's place is taken
    // by the last one, so the order is the enabling order only until the first removal.
    void Add(ParticleSystem* system);
    void Remove(ParticleSystem* system);
    const std::vector<ParticleSystem*>& systems() const { return systems_; }

    void LateFrame() override;

private:
    engine::Application& app_;
    std::vector<ParticleSystem*> systems_;
};

}  // namespace fw::render
