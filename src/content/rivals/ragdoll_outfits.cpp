/*
 * Swaps the mesh and renderer colour of each listed bone to one outfit's entry, using the body
 * type's number as the index into the bone's arrays.
 */
#include "content/rivals/ragdoll_outfits.h"

#include "platform/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace fw::content {

void RagdollOutfits::SelectSkin(BodyType bodyType) {
    const int outfit = static_cast<int>(bodyType);
    if (outfit < 0 || outfit >= 3) return;
    const auto o = static_cast<std::size_t>(outfit);
    for (Bone& bone : bones) {
        render::MeshFilter* filter = bone.filter.Get();
        // A bone whose filter reference is empty is skipped; the others still change.
        if (!filter) continue;
        filter->SetSharedMesh(bone.outfits[o]);
        if (auto* renderer = filter->gameObject()->GetComponent<render::MeshRenderer>())
            renderer->SetColor(bone.tints[o]);
    }
}

}  // namespace fw::content
