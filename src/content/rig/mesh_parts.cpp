/*
 * Places primitives in a mesh builder and puts finished meshes on objects. Tube, Bar and Limb
 * share one path: Along works out the matrix and length for a segment, then the primitive is made
 * to that length along y and added with that matrix. A segment with no length adds nothing.
 */
#include "content/rig/mesh_parts.h"

#include "platform/game_object.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

#include <glm/gtc/matrix_transform.hpp>

namespace fw::content {

using engine::Color;
using engine::Vector3;
using render::MeshBuilder;
namespace Quat = engine::Quat;

glm::mat4 At(Vector3 p, Vector3 eulerDegrees, Vector3 scale) {
    return engine::Matrix::Pose(p, eulerDegrees, scale);
}

namespace {
// Moves the unit y axis onto the segment from a to b; false when the segment is a point.
bool Along(Vector3 from, Vector3 to, glm::mat4& m, float& length) {
    Vector3 d = to - from;
    length = glm::length(d);
    // Guards the division by length below, which would otherwise give the rotation an invalid
    // direction.
    if (length < 1e-4f) return false;
    glm::quat q = Quat::FromToRotation({0, 1, 0}, d / length);
    // The translation stands on the left, so the part turns about its own origin first and that
    // origin then lands on the segment's midpoint.
    m = glm::translate(glm::mat4(1.0f), (from + to) * 0.5f) * glm::mat4_cast(q);
    return true;
}
}  // namespace

void Tube(MeshBuilder& b, Vector3 from, Vector3 to, float radius, Color color, int segments) {
    glm::mat4 m;
    float length;
    if (Along(from, to, m, length))
        b.Add(MeshBuilder::Cylinder(radius, length, segments), m, color);
}

void Bar(MeshBuilder& b, Vector3 from, Vector3 to, float width, Color color, float depth) {
    glm::mat4 m;
    float length;
    if (Along(from, to, m, length))
        b.Add(MeshBuilder::Box({width, length, depth > 0.0f ? depth : width}), m, color);
}

// The extra radius at each end puts the centres of the round caps on the two points, so limbs that
// share a joint overlap there. A 0.45 segment with radius 0.06 gives a capsule 0.57 high.
void Limb(MeshBuilder& b, Vector3 from, Vector3 to, float radius, Color color) {
    glm::mat4 m;
    float length;
    if (Along(from, to, m, length))
        b.Add(MeshBuilder::Capsule(radius, length + 2 * radius, 6, 2), m, color);
}

// Alpha is kept, and nothing is clamped: a factor above 1 can take a channel past 1.
Color Shade(Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

std::shared_ptr<render::Mesh> Share(render::Mesh m) {
    return std::make_shared<render::Mesh>(std::move(m));
}

std::shared_ptr<render::Mesh> ShareRenderOnly(render::Mesh m) {
    // Marked while the mesh is still held by value, before it can be shared.
    m.MarkRenderOnly();
    return std::make_shared<render::Mesh>(std::move(m));
}

engine::GameObject* MeshObject(const std::string& name, std::shared_ptr<render::Mesh> mesh,
                               engine::Transform* parent) {
    engine::GameObject* go =
        parent ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
    go->AddComponent<render::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<render::MeshRenderer>();
    return go;
}

void SetLayerBelow(engine::GameObject& root, int layer) {
    root.VisitHierarchy(true, [layer](engine::GameObject& go) {
        go.SetLayer(layer);
        return true;
    });
}

}  // namespace fw::content
