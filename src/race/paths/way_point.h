#pragma once
// A marker of a way-point route laid out in a scene; the marker's own mesh shows only in the
// editor's view of the scene, so it hides itself when play starts.
#include "contracts/race/i_way_point.h"
#include "platform/behaviour.h"
#include "platform/object.h"

namespace fw {

class WayPoint : public engine::Behaviour, public IWayPoint {
public:
    // Scene data: the following marker and, at a fork, the other branch with its chance.
    engine::Ref<IWayPoint> nextWayPoint;
    engine::Ref<IWayPoint> nextWayPoint2;
    float secondWayPointChance = 0.5f;
    bool isSpawn = true;

    void Start() override;

    IWayPoint* Next() override;
    void SetNext(IWayPoint* next) override { nextWayPoint = next; }
    engine::Vector3 Position() const override;
    bool IsSpawn() const override { return isSpawn; }
};

}  // namespace fw
