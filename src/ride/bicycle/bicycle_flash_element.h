#pragma once
#include "platform/behaviour.h"
#include "platform/object.h"

#include <memory>
#include <vector>

namespace fw {

namespace render {
class Material;
class MeshRenderer;
}  // namespace render

// A part of a bicycle rig that flashes while the rider is invulnerable: its renderer switches
// between the normal and the flash materials.
class BicycleFlashElement : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<render::Material>> NormalMaterials;
    std::vector<std::shared_ptr<render::Material>> FlashMaterials;

    void SetNormalMaterials() { Apply(NormalMaterials); }
    void SetFlashMaterials() { Apply(FlashMaterials); }

    render::MeshRenderer* MeshRenderer();

private:
    void Apply(const std::vector<std::shared_ptr<render::Material>>& materials);

    engine::Ref<render::MeshRenderer> meshRenderer;
};

}  // namespace fw
