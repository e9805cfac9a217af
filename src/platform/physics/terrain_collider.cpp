/*
 * Turns TerrainData into a Bullet height-field shape and places it in the world. The data comes
 * from the collider itself or, failing that, from the Terrain beside it, and the content version
 * tells when the built shape is out of date.
 */
#include "platform/physics/terrain_collider.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/terrain.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cstdint>

namespace fw::physics {

using engine::Vector3;

void TerrainCollider::SetTerrainData(std::shared_ptr<TerrainData> data) {
    data_ = std::move(data);
    MarkShapeDirty();
}

const TerrainData* TerrainCollider::Data() const {
    if (data_) return data_.get();
    const Terrain* terrain = GetComponent<Terrain>();
    return terrain ? terrain->terrainData().get() : nullptr;
}

std::uint64_t TerrainCollider::ContentVersion() const {
    const TerrainData* d = Data();
    // Another data object counts as a change too.
    return d ? d->version() * 1000003u + reinterpret_cast<std::uintptr_t>(d) : 0u;
}

Vector3 TerrainCollider::ShapeCentre() const {
    const TerrainData* d = Data();
    if (!d) return Vector3(0.0f);
    Vector3 s = d->size();
    // Heights from 20 to 60 m on a 1000 x 1000 m terrain give (500, 40, 500).
    return {s.x * 0.5f, (d->minHeight() + d->maxHeight()) * 0.5f, s.z * 0.5f};
}

btTransform TerrainCollider::ShapeWorldPose() const {
    return btTransform(btQuaternion::getIdentity(), ToBt(transform()->position() + ShapeCentre()));
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(Vector3) const {
    std::shared_ptr<TerrainData> data = data_;
    if (!data)
        if (const Terrain* terrain = GetComponent<Terrain>()) data = terrain->terrainData();
    // Bullet's shape keeps a pointer to the heights instead of copying them, so the data is held
    // here first.
    builtData_ = data;
    if (!data) return nullptr;
    const int w = data->heightmapWidth(), l = data->heightmapLength();
    // Bullet centres the field on its box: the shape sits at the grid's middle (ShapeCentre).
    auto shape = std::make_unique<btHeightfieldTerrainShape>(
        w, l, data->heightsMetres().data(), data->minHeight(), data->maxHeight(), 1, false);
    Vector3 s = data->size();
    // 33 samples span 32 cells, so 1000 m gives 31.25 m per cell. Height keeps scale 1 because the
    // samples are already in metres.
    shape->setLocalScaling(
        btVector3(s.x / static_cast<float>(w - 1), 1.0f, s.z / static_cast<float>(l - 1)));
    // The accelerator stores height ranges for ray casts, taken from the samples as they are now.
    shape->buildAccelerator();
    return shape;
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildConvexShape(Vector3) const {
    engine::Log::Error("TerrainCollider on '{}': a terrain cannot belong to a dynamic rigidbody",
                       gameObject()->name());
    return nullptr;
}

}  // namespace fw::physics
