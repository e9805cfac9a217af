/*
 * Checks mesh data and turns it into Bullet shapes: a convex hull, or a triangle mesh that owns
 * its triangles. SetMesh is the gate: the builders index and scale without further checks because
 * it stored only valid data, along with the centre, extent and volume flag they use. Shape points
 * are taken relative to the centre, which ShapeCentre reports separately. Hulls can be made ahead
 * in parallel by PrepareHulls and are then handed over by BuildConvexShape when the scale matches
 * exactly.
 */
#include "platform/physics/mesh_collider.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/parallel_work.h"
#include "platform/physics/bullet_math.h"
#include "platform/transform.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace fw::physics {

using engine::Log;
using engine::Vector3;

namespace {

// Bullet adds this margin around the hull's points; its own default is 0.04.
constexpr float kHullMargin = 0.005f;

// A triangle mesh shape that owns its triangles.
class OwnedMeshShape final : public btBvhTriangleMeshShape {
public:
    // The base is initialised first, from the raw pointer; moving the unique_ptr afterwards leaves
    // the triangles at the same address.
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    // The Bullet base keeps only a pointer to the mesh, so the mesh has to live as long as the
    // shape.
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace

// One triangle with area is enough, so degenerate ones may sit beside it. The cross product's
// length is twice the area, which makes the limit a length of 1e-6. Indices must already be in
// range.
bool MeshCollider::HasArea(const std::vector<Vector3>& v, const std::vector<int>& t) {
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        if (glm::dot(n, n) > 1e-12f) return true;
    }
    return false;
}

// Looks for four points that span a solid. For (0,0,0), (1,0,0), (0,1,0) and (0,0,1) the line runs
// to the second point, the plane takes in the third, and the fourth lies 1 off it, so the result
// is true; with all z at 0 that last distance is 0 and the result is false.
bool MeshCollider::HasVolume(const std::vector<Vector3>& p) {
    if (p.size() < 4) return false;
    // Farthest point from the first, farthest from that line, farthest from that plane.
    std::size_t a = 0, b = 0, c = 0;
    float best = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (float s = engine::Vec3::SqrMagnitude(p[i] - p[a]); s > best) best = s, b = i;
    if (best < 1e-12f) return false;
    Vector3 ab = p[b] - p[a];
    best = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i) {
        Vector3 n = glm::cross(ab, p[i] - p[a]);
        if (float s = glm::dot(n, n); s > best) best = s, c = i;
    }
    if (best < 1e-12f) return false;
    Vector3 normal = engine::Vec3::Normalized(glm::cross(ab, p[c] - p[a]));
    best = 0.0f;
    for (std::size_t i = 0; i < p.size(); ++i)
        best = std::max(best, std::fabs(glm::dot(normal, p[i] - p[a])));
    return best > 1e-6f;
}

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    const char* problem = nullptr;
    if (triangles.size() % 3 != 0) problem = "the triangle list is not a list of index triples";
    for (const Vector3& v : vertices)
        if (!problem && !engine::Vec3::IsFinite(v)) problem = "a vertex is not finite";
    for (int i : triangles)
        if (!problem && (i < 0 || i >= static_cast<int>(vertices.size())))
            problem = "a triangle index is out of range";
    // Runs only when no problem was found, since HasArea indexes the vertices unchecked. It also
    // refuses empty lists, which is what makes vertices.front() below valid.
    if (!problem && !HasArea(vertices, triangles)) problem = "its triangles have no area";
    // Worked out for triangle meshes too, because SetConvex and BuildConvexShape rely on the
    // stored flag later.
    bool volume = !problem && HasVolume(vertices);
    if (!problem && convex_ && !volume) problem = "its vertices have no volume for a convex hull";
    if (problem) {
        Log::Error("MeshCollider on '{}': refused a mesh of {} vertices and {} indices: {}",
                   gameObject()->name(), vertices.size(), triangles.size(), problem);
        return false;
    }
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    centre_ = (lo + hi) * 0.5f;
    extent_ = hi - lo;
    hasVolume_ = volume;
    // A hull made ahead belongs to the old points.
    preparedHull_.reset();
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    MarkShapeDirty();
    return true;
}

void MeshCollider::SetConvex(bool value) {
    if (value == convex_) return;
    // An empty collider may be made convex; SetMesh then demands volume from the mesh it is given.
    if (value && !vertices_.empty() && !hasVolume_) {
        Log::Error("MeshCollider on '{}': a flat mesh cannot be convex; it stays a triangle mesh",
                   gameObject()->name());
        return;
    }
    convex_ = value;
    preparedHull_.reset();
    MarkShapeDirty();
}

// Takes non-null pointers, each collider once: a repeated one would have two workers writing the
// same slot. The absolute scale is used, so (-2, 1, 1) prepares a hull for (2, 1, 1).
void MeshCollider::PrepareHulls(const std::vector<MeshCollider*>& colliders) {
    // The scales are read here: a transform works out its world pose lazily, so no worker reads
    // one.
    std::vector<Vector3> scales(colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        const Vector3 s = colliders[i]->transform()->lossyScale();
        scales[i] = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    }
    // Each worker builds from one collider's own points into that collider's own slot.
    engine::ParallelWork::For(colliders.size(), [&](std::size_t i) {
        MeshCollider& c = *colliders[i];
        if (!c.convex_ || !c.hasVolume_ || c.vertices_.empty()) return;
        c.preparedHull_ = c.MakeHull(scales[i]);
        c.preparedScale_ = scales[i];
    });
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildConvexShape(Vector3 scale) const {
    if (vertices_.empty()) return nullptr;
    if (!hasVolume_) {
        Log::Error("MeshCollider on '{}': a flat mesh has no convex hull to stand in",
                   gameObject()->name());
        return nullptr;
    }
    // The prepared hull can be given away once, even from this const method, because the member is
    // mutable. A hull for another scale is dropped and a new one is built.
    if (preparedHull_ && preparedScale_ == scale) return std::move(preparedHull_);
    preparedHull_.reset();
    return MakeHull(scale);
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeHull(Vector3 scale) const {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false skips the bounds update for each point; the single recalcLocalAabb call below
    // covers them all.
    for (const Vector3& v : vertices_) hull->addPoint(ToBt((v - centre_) * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    // Face data lets Bullet clip whole faces against each other: a flat side lands flat.
    hull->initializePolyhedralFeatures();
    return hull;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vector3 scale) const {
    if (vertices_.empty()) return nullptr;
    if (convex_) return BuildConvexShape(scale);
    auto mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        Vector3 a = (vertices_[triangles_[i]] - centre_) * scale;
        Vector3 b = (vertices_[triangles_[i + 1]] - centre_) * scale;
        Vector3 c = (vertices_[triangles_[i + 2]] - centre_) * scale;
        mesh->addTriangle(ToBt(a), ToBt(b), ToBt(c), false);
    }
    return std::make_unique<OwnedMeshShape>(std::move(mesh));
}

// The volume of the scaled bounding box, not of the mesh itself: extent (2, 3, 1) at scale (2, 1,
// 1) gives 12.
float MeshCollider::Volume(Vector3 scale) const {
    Vector3 e = extent_ * scale;
    return e.x * e.y * e.z;
}

}  // namespace fw::physics
