#pragma once
#include "platform/physics/collider.h"

namespace fw::physics {

// A box of the given size around a centre, both in the object's local space.
class BoxCollider final : public Collider {
public:
    engine::Vector3 center() const { return center_; }
    void SetCenter(engine::Vector3 center);
    engine::Vector3 size() const { return size_; }
    void SetSize(engine::Vector3 size);  // refused unless finite and >= 0 on every axis

protected:
    std::unique_ptr<btCollisionShape> BuildShape(engine::Vector3 scale) const override;
    engine::Vector3 ShapeCentre() const override { return center_; }
    float Volume(engine::Vector3 scale) const override;

private:
    engine::Vector3 center_{0.0f};
    engine::Vector3 size_{1.0f};
};

}  // namespace fw::physics
