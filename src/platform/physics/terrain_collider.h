#pragma once
#include "platform/physics/collider.h"
#include "platform/physics/terrain_data.h"

#include <memory>

namespace fw::physics {

// The height field of a terrain as a static collider. Uses its own data when given, otherwise
// the data of the Terrain on the same object; follows changes of the heights.
class TerrainCollider final : public Collider {
public:
    const std::shared_ptr<TerrainData>& terrainData() const { return data_; }
    void SetTerrainData(std::shared_ptr<TerrainData> data);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(engine::Vector3 scale) const override;
    engine::Vector3 ShapeCentre() const override;
    float Volume(engine::Vector3) const override { return 0.0f; }
    btTransform ShapeWorldPose() const override;
    bool IsConcave() const override { return true; }
    std::uint64_t ContentVersion() const override;
    bool HasContentVersion() const override { return true; }
    std::unique_ptr<btCollisionShape> BuildConvexShape(engine::Vector3 scale) const override;

private:
    const TerrainData* Data() const;
    std::shared_ptr<TerrainData> data_;
    // The data the built shape reads, kept alive while the shape exists.
    mutable std::shared_ptr<TerrainData> builtData_;
};

}  // namespace fw::physics
