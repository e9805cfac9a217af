#pragma once
// A marker of a way-point route: a position, whether rivals may start there, and the marker that
// follows (one of two, by chance, where the route forks). The rivals of this game ride recorded
// paths instead; the markers are kept for tracks laid out with them.
#include "platform/mathf.h"

namespace fw {

class IWayPoint {
public:
    virtual ~IWayPoint() = default;

    // The following marker; at a fork one draw from the shared generator picks the branch.
    // Null at the end of the route.
    virtual IWayPoint* Next() = 0;
    virtual void SetNext(IWayPoint* next) = 0;
    virtual engine::Vector3 Position() const = 0;
    virtual bool IsSpawn() const = 0;
};

}  // namespace fw
