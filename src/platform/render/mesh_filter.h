#pragma once
// The mesh of an object, shared between objects that look alike (a forest uses a few tree
// meshes). Optional coarser meshes replace it with distance (levels of detail).
#include "platform/component.h"
#include "platform/render/mesh.h"

#include <memory>
#include <vector>

namespace fw::render {

class MeshFilter final : public engine::Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // A mesh of this object's own.
    void SetMesh(Mesh mesh) { SetSharedMesh(std::make_shared<Mesh>(std::move(mesh))); }
    Mesh* mesh() const { return mesh_.get(); }

    // Levels of detail: lods[0] is the full mesh; lods[i] is used from distances[i - 1] on
    // (distance from the camera to the object's bounds). Distances must rise; a list that does
    // not fit the meshes is refused with a log line.
    void SetLods(std::vector<std::shared_ptr<Mesh>> lods, std::vector<float> distances);
    int lodCount() const { return lods_.empty() ? 1 : static_cast<int>(lods_.size()); }
    const std::vector<float>& lodDistances() const { return lodDistances_; }
    // The level used at a distance, and its mesh.
    int LodForDistance(float distance) const;
    const std::shared_ptr<Mesh>& MeshForLod(int lod) const;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Mesh>> lods_;
    std::vector<float> lodDistances_;
};

}  // namespace fw::render
