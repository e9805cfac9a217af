#pragma once
#include "platform/physics/collider.h"

namespace fw::physics {

// A sphere around a centre in the object's local space; the radius scales with the largest
// axis of the object's scale.
class SphereCollider final : public Collider {
public:
    engine::Vector3 center() const { return center_; }
    void SetCenter(engine::Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);  // refused unless finite and >= 0

protected:
    std::unique_ptr<btCollisionShape> BuildShape(engine::Vector3 scale) const override;
    engine::Vector3 ShapeCentre() const override { return center_; }
    float Volume(engine::Vector3 scale) const override;

private:
    engine::Vector3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace fw::physics
