#pragma once
#include "platform/physics/collider.h"

namespace fw::physics {

// A capsule along one local axis (0 = x, 1 = y, 2 = z); height is the whole length including
// the two caps and is never less than the diameter.
class CapsuleCollider final : public Collider {
public:
    engine::Vector3 center() const { return center_; }
    void SetCenter(engine::Vector3 center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    int direction() const { return direction_; }
    void SetDirection(int axis);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(engine::Vector3 scale) const override;
    engine::Vector3 ShapeCentre() const override { return center_; }
    float Volume(engine::Vector3 scale) const override;

private:
    // Radius and cylinder length at a scale.
    void Scaled(engine::Vector3 scale, float& radius, float& cylinder) const;
    engine::Vector3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace fw::physics
