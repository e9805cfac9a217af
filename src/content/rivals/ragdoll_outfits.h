#pragma once
// The outfit switch of a thrown rival's body. A ragdoll is eleven loose bones, so an outfit
// cannot be one object to show or hide: each bone keeps its mesh and tint in all three outfits
// and the switch hands every bone those the knocked-off rider wore (most bones share one mesh
// across the outfits and differ by tint only, so bodies in different outfits draw together).
#include "platform/mathf.h"
#include "platform/object.h"
#include "ride/bicycle/body_skin_selector.h"

#include <array>
#include <memory>
#include <vector>

namespace fw::render {
class Mesh;
class MeshFilter;
}  // namespace fw::render

namespace fw::content {

class RagdollOutfits final : public BodySkinSelector {
public:
    struct Bone {
        engine::Ref<render::MeshFilter> filter;
        std::array<std::shared_ptr<render::Mesh>, 3> outfits;  // in BodyType order
        std::array<engine::Color, 3> tints{};                  // the renderer's, likewise
    };
    std::vector<Bone> bones;

    // Dresses every bone in the outfit; an unknown type leaves the body as it is.
    void SelectSkin(BodyType bodyType) override;
};

}  // namespace fw::content
