/*
 * Keeps the list of enabled terrains and answers height queries in world space. A query subtracts
 * the terrain's position, divides by the data's size and leaves clamping and interpolation to
 * TerrainData.
 */
#include "platform/physics/terrain.h"

#include "platform/game_object.h"

#include <algorithm>

namespace fw::physics {

using engine::Vector3;

namespace {
std::vector<Terrain*>& Enabled() {
    static std::vector<Terrain*> terrains;
    return terrains;
}
}  // namespace

void Terrain::OnEnable() {
    Enabled().push_back(this);
}
void Terrain::OnDisable() {
    // Erasing keeps the order of the rest, so the next longest enabled terrain becomes the active
    // one.
    std::erase(Enabled(), this);
}

Terrain* Terrain::activeTerrain() {
    return Enabled().empty() ? nullptr : Enabled().front();
}
const std::vector<Terrain*>& Terrain::activeTerrains() {
    return Enabled();
}

Vector3 Terrain::GetPosition() const {
    return transform()->position();
}

engine::Vector2 Terrain::NormalisedPosition(Vector3 worldPosition) const {
    if (!data_) return {0.0f, 0.0f};
    Vector3 local = worldPosition - GetPosition();
    Vector3 size = data_->size();
    return {local.x / size.x, local.z / size.z};
}

float Terrain::SampleHeight(Vector3 worldPosition) const {
    if (!data_) return 0.0f;
    engine::Vector2 uv = NormalisedPosition(worldPosition);
    return data_->GetInterpolatedHeight(uv.x, uv.y);
}

}  // namespace fw::physics
