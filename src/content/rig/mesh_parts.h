#pragma once
// Small helpers for building the rig's meshes out of primitives: placement matrices, tubes and
// limbs between two points, a shared mesh on a new child object, and a layer for a whole built
// hierarchy.
#include "platform/mathf.h"
#include "platform/render/mesh_builder.h"

#include <memory>
#include <string>

namespace fw::engine {
class GameObject;
class Transform;
}  // namespace fw::engine

namespace fw::content {

glm::mat4 At(engine::Vector3 p, engine::Vector3 eulerDegrees = {0, 0, 0},
             engine::Vector3 scale = {1, 1, 1});
// A cylinder from a to b (nothing when they meet).
void Tube(render::MeshBuilder& b, engine::Vector3 from, engine::Vector3 to, float radius,
          engine::Color color, int segments = 6);
// A bar from a to b, width across x and depth across the other side (square when depth is 0).
void Bar(render::MeshBuilder& b, engine::Vector3 from, engine::Vector3 to, float width,
         engine::Color color, float depth = 0.0f);
// A capsule from a to b: a limb with rounded ends.
void Limb(render::MeshBuilder& b, engine::Vector3 from, engine::Vector3 to, float radius,
          engine::Color color);
engine::Color Shade(engine::Color c, float f);
std::shared_ptr<render::Mesh> Share(render::Mesh m);
// Shares a mesh that is only drawn (no collider or other mesh is made from it), so a run that
// draws nothing need not keep its vertices.
std::shared_ptr<render::Mesh> ShareRenderOnly(render::Mesh m);
// A child object with a mesh filter and renderer showing the mesh.
engine::GameObject* MeshObject(const std::string& name, std::shared_ptr<render::Mesh> mesh,
                               engine::Transform* parent);
// Puts root and every object below it, inactive ones included, on the collision layer.
void SetLayerBelow(engine::GameObject& root, int layer);

}  // namespace fw::content
