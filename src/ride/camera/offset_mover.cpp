/*
 * Moves the object with the ride sphere by a world offset fixed once in Start; the sphere's
 * rotation has no effect on it.
 */
#include "ride/camera/offset_mover.h"

#include "contracts/ride/i_track_sphere.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace fw {

void OffsetMover::Awake() {
    if (trackSphere) return;
    if (auto* sphere = dynamic_cast<engine::Component*>(engine::FindObjectOfType<ITrackSphere>()))
        trackSphere = sphere->transform();
}

void OffsetMover::Start() {
    if (auto* marker = engine::GameObject::FindWithTag("PlayerStartPosition")) {
        // Points from the object to the marker, hence the subtraction in LateUpdate: marker at 5
        // and object at 2 give 3, so a sphere at 10 puts the object at 7.
        offset = marker->transform()->position() - transform()->position();
        return;
    }
    // Without a marker the object keeps the placement it has to the ride sphere now.
    engine::Log::Warning("[OffsetMover] no object tagged PlayerStartPosition on '{}'",
                         gameObject()->name());
    if (auto* sphere = trackSphere.Get()) offset = sphere->position() - transform()->position();
}

void OffsetMover::LateUpdate() {
    if (auto* sphere = trackSphere.Get()) transform()->SetPosition(sphere->position() - offset);
}

}  // namespace fw
