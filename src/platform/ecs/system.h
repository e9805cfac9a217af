#pragma once
// A system: per-frame and per-physics-step logic run by the Engine as part of a Scenario.
// AddedToEngine / RemovedFromEngine are called the moment the system becomes part of a running
// engine and stops being one: when it joins or leaves a scenario that is in an engine, or when
// its scenario joins or leaves one. That is where a system fetches its node lists and connects
// to signals, and where it lets go of them.

namespace fw::ecs {

class Engine;
class Scenario;

class System {
public:
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    virtual void AddedToEngine(Engine& engine) { (void)engine; }
    virtual void RemovedFromEngine(Engine& engine) { (void)engine; }
    // The frame time and the fixed step, in seconds.
    virtual void Update(float deltaTime) { (void)deltaTime; }
    virtual void FixedUpdate(float fixedDeltaTime) { (void)fixedDeltaTime; }

    // Lower runs first; given when the system is added to its scenario.
    int Priority() const { return priority_; }
    // The scenario holding the system, or null.
    Scenario* GetScenario() const { return scenario_; }

private:
    friend class Scenario;
    friend class Engine;
    Scenario* scenario_ = nullptr;
    int priority_ = 0;
};

}  // namespace fw::ecs
