#pragma once
// The global hooks Bullet offers for per-contact materials and per-child filtering. Bullet keeps
// them in global variables, so they serve one world at a time: the world installs them when it
// is made and takes them out when it goes. A new contact point gets the combined friction and
// bounciness of its two colliders and their slots; a pair of compound children is filtered by
// the same rules as any other pair of colliders.
class btCollisionShape;
class btManifoldPoint;
struct btCollisionObjectWrapper;

namespace fw::physics {

class PhysicsWorld;

class ContactHooks {
public:
    // Points Bullet's hooks at the world (replacing any world they served before).
    static void Install(PhysicsWorld& world);
    // Clears the hooks if they serve the world.
    static void Uninstall(const PhysicsWorld& world);
    // Whether the hooks serve a world now.
    static bool Installed();

private:
    static bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int);
    static bool ChildPair(const btCollisionShape* s0, const btCollisionShape* s1);
};

}  // namespace fw::physics
