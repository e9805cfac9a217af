#pragma once
#include "platform/physics/collider.h"

#include <vector>

namespace fw::physics {

// A collider from mesh data: the convex hull of the vertices when convex, otherwise the
// triangles themselves. A triangle mesh suits static and kinematic colliders; on a dynamic body
// (and as a moving trigger) its convex hull stands in, with a warning.
class MeshCollider final : public Collider {
public:
    // Vertices in the object's local space and triangles as index triples. A mesh with
    // out-of-range indices, non-finite vertices or no area (no volume, when convex) is refused
    // and the previous mesh stays.
    bool SetMesh(std::vector<engine::Vector3> vertices, std::vector<int> triangles);
    const std::vector<engine::Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    bool convex() const { return convex_; }
    void SetConvex(bool value);

    // Works out the convex hulls of these colliders side by side, at their objects' present
    // scale, ahead of the physics world's next sync, which then takes each hull instead of
    // building it there (a track's rocks are many hulls, each a fair piece of work). A collider
    // whose mesh, convexity or scale changes first builds its hull as before.
    static void PrepareHulls(const std::vector<MeshCollider*>& colliders);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(engine::Vector3 scale) const override;
    std::unique_ptr<btCollisionShape> BuildConvexShape(engine::Vector3 scale) const override;
    engine::Vector3 ShapeCentre() const override { return centre_; }
    float Volume(engine::Vector3 scale) const override;
    bool IsConcave() const override { return !convex_; }

private:
    // The convex hull of the points at a scale, margin and face data set.
    std::unique_ptr<btCollisionShape> MakeHull(engine::Vector3 scale) const;
    static bool HasVolume(const std::vector<engine::Vector3>& points);
    static bool HasArea(const std::vector<engine::Vector3>& vertices,
                        const std::vector<int>& triangles);

    std::vector<engine::Vector3> vertices_;
    std::vector<int> triangles_;
    engine::Vector3 centre_{0.0f};  // middle of the vertices' bounds
    engine::Vector3 extent_{0.0f};
    bool convex_ = false;
    bool hasVolume_ = false;
    // A hull made ahead by PrepareHulls and the scale it was made at; handed over (and so
    // emptied) by the first build at that scale.
    mutable std::unique_ptr<btCollisionShape> preparedHull_;
    engine::Vector3 preparedScale_{0.0f};
};

}  // namespace fw::physics
