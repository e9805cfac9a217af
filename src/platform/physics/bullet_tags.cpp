/*
 * Stores a component's address in a Bullet object's user pointer together with a kind number in
 * its user index, and reads it back only when the kind matches. Shapes carry just the pointer. The
 * wrapper lookup combines these reads, going from the shapes to the object and then to the body.
 */
#include "platform/physics/bullet_tags.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace fw::physics {

namespace {

// User index of a Bullet object: what its user pointer points to.
constexpr int kColliderObject = 1;
constexpr int kBodyObject = 2;

}  // namespace

void BulletTags::TagCollider(btCollisionObject& o, Collider* c) {
    o.setUserPointer(c);
    o.setUserIndex(kColliderObject);
}

void BulletTags::TagBody(btRigidBody& body, Rigidbody* rb) {
    body.setUserPointer(rb);
    body.setUserIndex(kBodyObject);
}

void BulletTags::TagShape(btCollisionShape& shape, Collider* c) {
    shape.setUserPointer(c);
}

// The user pointer is untyped, so the kind is checked before the cast; a body's object yields null
// here instead of a Rigidbody read as a Collider.
const Collider* BulletTags::ColliderOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kColliderObject
               ? static_cast<const Collider*>(o->getUserPointer())
               : nullptr;
}

const Rigidbody* BulletTags::BodyOf(const btCollisionObject* o) {
    return o && o->getUserIndex() == kBodyObject
               ? static_cast<const Rigidbody*>(o->getUserPointer())
               : nullptr;
}

// Shapes have no kind number to check, so nothing but a Collider may be put in a shape's user
// pointer.
Collider* BulletTags::ColliderOfShape(const btCollisionShape* shape) {
    return shape ? static_cast<Collider*>(shape->getUserPointer()) : nullptr;
}

Collider* BulletTags::ColliderOfWrapper(const btCollisionObjectWrapper* w) {
    // Starts at the innermost shape and climbs through the parents: an untagged triangle of a
    // mesh, for example, leads to the tagged mesh around it.
    for (const btCollisionObjectWrapper* x = w; x; x = x->m_parent)
        if (Collider* c = ColliderOfShape(x->m_shape)) return c;
    if (!w) return nullptr;
    if (const Collider* c = ColliderOf(w->m_collisionObject)) return const_cast<Collider*>(c);
    // With two or more solid colliders the body alone can't tell which one was hit, so the result
    // stays null.
    if (const Rigidbody* rb = BodyOf(w->m_collisionObject); rb && rb->solids_.size() == 1)
        return rb->solids_.front();
    return nullptr;
}

}  // namespace fw::physics
