#include "content/rivals/ragdoll_outfits.h"

#include "platform/render/mesh_filter.h"

namespace fw::content {

void RagdollOutfits::SelectSkin(BodyType bodyType) {
    const int outfit = static_cast<int>(bodyType);
    if (outfit < 0 || outfit >= 3) return;
    for (Bone& bone : bones)
        if (render::MeshFilter* filter = bone.filter.Get())
            filter->SetSharedMesh(bone.outfits[static_cast<std::size_t>(outfit)]);
}

}  // namespace fw::content
