#pragma once
// Behaviours are the components the player loop calls: the game's scripts. Each receives Awake,
// OnEnable, Start, the per-frame updates, OnDisable and OnDestroy in a fixed order, and may run
// routines that stop with it.
#include "platform/component.h"
#include "platform/routine.h"

#include <cstdint>

namespace fw::physics {
class Collider;
class Collision;
}  // namespace fw::physics

namespace fw::engine {

// A component the frame loop calls. Order of calls: Awake (once, when its object is first
// active), OnEnable, Start (before its first FixedUpdate or Update), FixedUpdate / Update /
// LateUpdate while active and enabled, OnDisable, OnDestroy; contact callbacks after each
// physics step. Awake also runs for a disabled behaviour on an active object.
class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, awake and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Runs routine until its first wait, then once per frame after Update, in game time.
    // Routines stop when the behaviour is disabled or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Order among behaviour types: lower runs first in every phase. Types declare
    // `static constexpr int kExecutionOrder` or are registered with SetExecutionOrder<T>.
    int executionOrder() const { return executionOrder_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnCollisionEnter(const physics::Collision&) {}
    virtual void OnCollisionStay(const physics::Collision&) {}
    virtual void OnCollisionExit(const physics::Collision&) {}
    virtual void OnTriggerEnter(physics::Collider&) {}
    virtual void OnTriggerStay(physics::Collider&) {}
    virtual void OnTriggerExit(physics::Collider&) {}

protected:
    Behaviour() = default;

private:
    friend class Application;
    friend class GameObject;
    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool enableCalled_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    int executionOrder_ = 0;
};

}  // namespace fw::engine
