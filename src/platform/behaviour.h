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
    // The per-frame callbacks. A type that leaves one out is not called for it again: the
    // base version marks the behaviour, and the player loop skips it from then on, so the
    // many behaviours that only react to events cost the loop next to nothing. An override
    // therefore never calls these base versions.
    virtual void FixedUpdate() { unused_ |= kNoFixedUpdate; }
    virtual void Update() { unused_ |= kNoUpdate; }
    virtual void LateUpdate() { unused_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The contact callbacks mark a behaviour that leaves one out in the same way, so that the
    // physics world does not make the contact records nobody reads (most behaviours on a body
    // or a wreck, and every one for the touches that go on from step to step).
    virtual void OnCollisionEnter(const physics::Collision&) { Unused(Contact::CollisionEnter); }
    virtual void OnCollisionStay(const physics::Collision&) { Unused(Contact::CollisionStay); }
    virtual void OnCollisionExit(const physics::Collision&) { Unused(Contact::CollisionExit); }
    virtual void OnTriggerEnter(physics::Collider&) { Unused(Contact::TriggerEnter); }
    virtual void OnTriggerStay(physics::Collider&) { Unused(Contact::TriggerStay); }
    virtual void OnTriggerExit(physics::Collider&) { Unused(Contact::TriggerExit); }

    enum class Contact : std::uint8_t {
        CollisionEnter,
        CollisionStay,
        CollisionExit,
        TriggerEnter,
        TriggerStay,
        TriggerExit
    };
    // False once the behaviour's type was seen to leave the contact callback out.
    bool Hears(Contact callback) const { return !(unusedContacts_ & Bit(callback)); }

protected:
    Behaviour() = default;

private:
    friend class Application;
    friend class GameObject;
    // Enabled, awake and active in the hierarchy, as the player loop asks it: OnEnable has run
    // and OnDisable has not (activation and reparenting keep that flag in step with the
    // hierarchy, so the loop need not walk the parents).
    bool calledEveryFrame() const { return enabled_ && enableCalled_ && started_; }

    static constexpr std::uint8_t Bit(Contact c) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(c));
    }
    void Unused(Contact c) { unusedContacts_ |= Bit(c); }

    static constexpr std::uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    std::uint8_t unused_ = 0;          // the per-frame callbacks the type does not have
    std::uint8_t unusedContacts_ = 0;  // the contact callbacks it does not have, by Bit
    bool enabled_ = true;
    bool awakeCalled_ = false;
    bool enableCalled_ = false;  // between OnEnable and OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    int executionOrder_ = 0;
};

}  // namespace fw::engine
