/*
 * Marks one stop of a route, hides its mesh on Start and picks the following stop on request.
 */
#include "race/paths/way_point.h"

#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/transform.h"

namespace fw {

void WayPoint::Start() {
    if (auto* mesh = GetComponent<render::MeshRenderer>()) mesh->SetEnabled(false);
}

IWayPoint* WayPoint::Next() {
    if (nextWayPoint && nextWayPoint2) {
        // Drawn anew on each call, so asking twice at a fork can give both branches.
        const float r = engine::Random::value();
        return r < secondWayPointChance ? nextWayPoint2.Get() : nextWayPoint.Get();
    }
    return nextWayPoint.Get();
}

engine::Vector3 WayPoint::Position() const {
    return transform()->position();
}

}  // namespace fw
