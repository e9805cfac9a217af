#pragma once
#include "platform/behaviour.h"
#include "platform/physics/terrain_data.h"

#include <memory>
#include <vector>

namespace fw::physics {

// A height-field terrain whose grid starts at the object's position (x and z grow along the
// world axes; the object's rotation and scale do not apply).
class Terrain : public engine::Behaviour {
public:
    const std::shared_ptr<TerrainData>& terrainData() const { return data_; }
    void SetTerrainData(std::shared_ptr<TerrainData> data) { data_ = std::move(data); }

    engine::Vector3 GetPosition() const;
    // Height of the surface below (or above) a world position, relative to the terrain's
    // position, clamped to the terrain's area. 0 without data.
    float SampleHeight(engine::Vector3 worldPosition) const;
    // A world position in the terrain's normalised coordinates (x -> u, z -> v), unclamped.
    engine::Vector2 NormalisedPosition(engine::Vector3 worldPosition) const;

    // The enabled terrains, in the order they were enabled; the first is the active one.
    static Terrain* activeTerrain();
    static const std::vector<Terrain*>& activeTerrains();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<TerrainData> data_;
};

}  // namespace fw::physics
