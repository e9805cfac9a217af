#pragma once
// The interface of an engine service (physics, rendering, audio, tweens, the UI toolkit): the
// application creates each on first use and steps them, in the order they were created, at
// fixed points of the player loop, so a service runs after the behaviours it serves.

namespace fw::engine {

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // After every behaviour's FixedUpdate, with the fixed step in seconds.
    virtual void FixedStep(float /*stepSeconds*/) {}
    virtual void Update() {}     // after Update and the routines, before LateUpdate
    virtual void LateFrame() {}  // after LateUpdate
    virtual void Render() {}
    virtual void EndOfFrame() {}
    virtual void UnloadUnusedAssets() {}
};

}  // namespace fw::engine
