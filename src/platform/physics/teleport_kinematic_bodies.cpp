#include "platform/physics/teleport_kinematic_bodies.h"

#include "platform/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"

namespace fw::physics {

void TeleportKinematicBodies(engine::GameObject& root) {
    for (auto* body : root.GetComponentsInChildren<Rigidbody>(true)) {
        if (!body->isKinematic()) continue;
        engine::Transform* t = body->transform();
        // The teleport goes through the world pose; the local pose is put back as it was so that
        // nothing drifts by rounding.
        const engine::Vector3 local = t->localPosition();
        body->SetPosition(t->position());
        t->SetLocalPosition(local);
    }
}

}  // namespace fw::physics
