#pragma once
// What a Bullet object, shape or contact point stands for. Bullet hands back its own objects in
// callbacks and query results; the world tags each object with the kind of component behind it
// (user index) and the component itself (user pointer), each shape with its collider, and each
// contact point with the slots of its two colliders, so that every hook finds its way back.

class btCollisionObject;
class btCollisionShape;
class btRigidBody;
struct btCollisionObjectWrapper;

namespace fw::physics {

class Collider;
class Rigidbody;

class BulletTags {
public:
    // Own object of a static collider or of a trigger riding on a body.
    static void TagCollider(btCollisionObject& o, Collider* c);
    static void TagBody(btRigidBody& body, Rigidbody* rb);
    static void TagShape(btCollisionShape& shape, Collider* c);

    // The collider or rigidbody an object was tagged with; null for any other object.
    static const Collider* ColliderOf(const btCollisionObject* o);
    static const Rigidbody* BodyOf(const btCollisionObject* o);
    static Collider* ColliderOfShape(const btCollisionShape* shape);
    // The collider behind a wrapper of the narrow phase: the innermost tagged shape, else the
    // object's collider, else the only solid collider of the object's body.
    static Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w);

    // Contact points carry the slots of their two colliders in the index fields, as values below
    // -1 so they never look like Bullet's own child or triangle indices (-1 and up).
    static int EncodeSlot(int slot) { return -2 - slot; }
    // The slot of an index field, or -1 when Bullet's own index is in it.
    static int DecodeSlot(int index) { return index <= -2 ? -2 - index : -1; }
};

}  // namespace fw::physics
