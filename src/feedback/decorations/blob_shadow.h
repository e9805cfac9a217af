#pragma once
// A soft dark patch on the ground under a rider: the flat light casts no shadows, and without
// one a bicycle seems to float over the snow. One small shared disc per rider, laid on the
// terrain under its parent (the object it follows) and turned with the slope; it fades as the
// rider leaves the ground on a jump. Only what is drawn: nothing here touches the ride.
#include "platform/behaviour.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

#include <memory>

namespace fw {

namespace physics {
class Terrain;
}

class BlobShadow : public engine::Behaviour {
public:
    float length = 1.8f;      // metres along the parent's forward axis
    float width = 0.8f;       // metres across
    float forward = 0.0f;     // metres from the parent's origin to the patch's middle, along its z
    float fadeHeight = 4.0f;  // metres above the ground where the patch is gone

    // Adds the patch below parent (a child with its mesh, renderer and this behaviour).
    static BlobShadow* Attach(engine::GameObject& parent, float length, float width, float forward);
    // The disc and the material every patch shares.
    static const std::shared_ptr<render::Mesh>& Disc();
    static const std::shared_ptr<render::Material>& ShadowMaterial();

    // The terrain under a world point (null off every terrain).
    static physics::Terrain* GroundUnder(engine::Vector3 point);

    void LateUpdate() override;

    static constexpr float kLift = 0.2f;  // metres above the terrain, clear of its facets
};

}  // namespace fw
