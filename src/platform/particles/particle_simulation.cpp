/*
 * Keeps a plain list of particle systems and steps each with the scaled or unscaled frame time it
 * asks for. Every system stores its own place in the list, so adding and removing need no search.
 */
#include "platform/particles/particle_simulation.h"

#include "platform/particles/particle_system.h"
#include "platform/time.h"

namespace fw::render {

ParticleSimulation::ParticleSimulation(engine::Application& app) : app_(app) {}

ParticleSimulation& ParticleSimulation::Get() {
    return engine::Application::Current().Module<ParticleSimulation>();
}

ParticleSimulation* ParticleSimulation::Find() {
    auto* app = engine::Application::TryCurrent();
    return app ? app->FindModule<ParticleSimulation>() : nullptr;
}

void ParticleSimulation::Add(ParticleSystem* system) {
    // An index of zero or more means already listed, so a second Add does nothing.
    if (system->registryIndex_ >= 0) return;
    system->registryIndex_ = static_cast<int>(systems_.size());
    systems_.push_back(system);
}

void ParticleSimulation::Remove(ParticleSystem* system) {
    int& index = system->registryIndex_;
    if (index < 0 || index >= static_cast<int>(systems_.size())) return;
    ParticleSystem* last = systems_.back();
    systems_[static_cast<std::size_t>(index)] = last;
    // When the system is itself the last one, this writes its old index back, so the reset to -1
    // must come afterwards.
    last->registryIndex_ = index;
    systems_.pop_back();
    index = -1;
}

void ParticleSimulation::LateFrame() {
    const engine::Clock& clock = app_.clock();
    // Systems may start or stop others while simulating; walk a copy.
    std::vector<ParticleSystem*> systems = systems_;
    for (ParticleSystem* p : systems)
        p->Simulate(p->main.useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime);
}

}  // namespace fw::render
