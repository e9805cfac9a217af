/*
 * Sets what an object shows, either one mesh or a chain of coarser ones picked by camera distance,
 * and hands new meshes to the renderer when one exists.
 */
#include "platform/render/mesh_filter.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/renderer.h"

#include <algorithm>

namespace fw::render {

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    lods_.clear();
    lodDistances_.clear();
    if (Renderer* renderer = Renderer::Find()) renderer->UploadRenderOnly(mesh_);
}

void MeshFilter::SetLods(std::vector<std::shared_ptr<Mesh>> lods, std::vector<float> distances) {
    // Three meshes need two distances. Equal distances pass, and the level between them is then
    // never picked. A refused call leaves the old meshes in place.
    if (lods.empty() || distances.size() + 1 != lods.size() ||
        !std::is_sorted(distances.begin(), distances.end()) ||
        std::any_of(lods.begin(), lods.end(), [](auto& m) { return !m; })) {
        engine::Log::Error("MeshFilter '{}': {} levels of detail with {} distances refused",
                           gameObject() ? gameObject()->name() : "", lods.size(), distances.size());
        return;
    }
    mesh_ = lods.front();
    lods_ = std::move(lods);
    lodDistances_ = std::move(distances);
    if (Renderer* renderer = Renderer::Find())
        for (const auto& lod : lods_) renderer->UploadRenderOnly(lod);
}

int MeshFilter::LodForDistance(float distance) const {
    int lod = 0;
    // Counts the thresholds reached: with 20 and 50, a distance of 20 gives 1 and 60 gives 2;
    // without levels it stays 0.
    for (float d : lodDistances_)
        if (distance >= d) ++lod;
    return lod;
}

const std::shared_ptr<Mesh>& MeshFilter::MeshForLod(int lod) const {
    if (lods_.empty()) return mesh_;
    return lods_[static_cast<std::size_t>(std::clamp(lod, 0, static_cast<int>(lods_.size()) - 1))];
}

}  // namespace fw::render
