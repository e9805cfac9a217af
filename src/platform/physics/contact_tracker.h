#pragma once
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/physics/collision.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace fw::engine {
class GameObject;
}

namespace fw::physics {

class Collider;
class PhysicsWorld;

// Turns Bullet's contact manifolds into enter / stay / exit callbacks. After each step the
// touching collider pairs (a pair may own several manifolds) are compared with those of the
// step before; every enter is answered by exactly one exit, also when a collider leaves the
// world while touching.
class ContactTracker {
public:
    explicit ContactTracker(PhysicsWorld& world) : world_(world) {}

    // Reads the manifolds after a step and delivers the callbacks.
    void AfterStep();
    // Ends every open contact of a collider that leaves the world, with exit callbacks.
    void EndContactsOf(Collider* c, bool deliver = true);
    std::size_t openCount() const { return open_.size(); }

private:
    using Key = std::pair<int, int>;  // instance ids, smaller first
    struct Open {
        engine::Ref<Collider> a, b;
        bool trigger = false;
        bool entered = false;  // its enter was delivered
    };
    struct Touch {
        Key key;
        Collider* a;
        Collider* b;
        bool trigger;
        std::size_t first, count;  // range in points_, seen from a
    };
    enum class Phase { Enter, Stay, Exit };

    void Gather();
    void Deliver(Phase phase, Collider* a, Collider* b, bool trigger, std::size_t first,
                 std::size_t count);
    void DeliverTo(Phase phase, Collider* self, Collider* other, bool trigger,
                   const Collision* collision);
    static engine::Vector3 VelocityOf(const Collider* c);

    PhysicsWorld& world_;
    std::map<Key, Open> open_;
    std::vector<Touch> touches_;
    std::vector<ContactPoint> points_;
    // Kept from step to step so that their room is not asked for again every step.
    std::vector<Touch> mergedTouches_;
    std::vector<ContactPoint> mergedPoints_;
    std::vector<std::size_t> enters_, stays_;
    std::vector<Open> exits_;
};

}  // namespace fw::physics
