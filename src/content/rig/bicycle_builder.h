#pragma once
// Low-poly bicycles: a bicycle type's look (its frame style, wheel sizes, colours and extras)
// turned into meshes and a small hierarchy of parts the ride code poses (handlebar with the front
// wheel, rear wheel, crank with pedals). One builder serves every look.
#include "content/rig/bicycle_look.h"
#include "contracts/game/cycle_id.h"
#include "platform/mathf.h"
#include "platform/render/mesh.h"

#include <memory>
#include <span>

namespace fw::engine {
class GameObject;
class Transform;
}  // namespace fw::engine

namespace fw::content {

// Where the rider touches the bicycle, in the bicycle's space (metres, ground at y = 0, forward
// +z).
struct BicycleGeometry {
    engine::Vector3 rearAxle{0.0f};
    engine::Vector3 frontAxle{0.0f};
    engine::Vector3 bracket{0.0f};  // crank centre
    engine::Vector3 saddle{0.0f};   // top of the saddle
    engine::Vector3 headTop{0.0f};  // pivot of the handlebar
    engine::Vector3 grip{0.0f};     // right grip (the left one is mirrored in x)
    float crankLength = 0.16f;      // metres; 0: footpegs
};

struct BicycleMeshes {
    BicycleGeometry geometry;
    std::shared_ptr<render::Mesh> frame;      // everything that does not move, extras included
    std::shared_ptr<render::Mesh> handlebar;  // stem, bars, fork; in the handlebar's space
    std::shared_ptr<render::Mesh> frontWheel;
    std::shared_ptr<render::Mesh> rearWheel;
    std::shared_ptr<render::Mesh> crank;  // arms; in the crank's space
    std::shared_ptr<render::Mesh> pedal;
};

BicycleGeometry GeometryFor(const BicycleLook& look);
// Meshes of a look; the same look gives the same meshes.
BicycleMeshes BuildBicycleMeshes(const BicycleLook& look);
// The meshes of a bicycle type, built once and shared by every rig of that type.
const BicycleMeshes& BicycleMeshesFor(CycleId id);
// Builds the meshes of the types not built yet side by side, ahead of BicycleMeshesFor: the
// first track of a run makes every type's bicycle at once.
void PrepareBicycleMeshes(std::span<const CycleId> ids);
// Marks the meshes that only the renderer reads from now on: the moving parts, and the frame
// too when no collider is made from it.
void MarkBicycleRenderOnly(const BicycleMeshes& meshes, bool frame);

// Fills root with a bicycle of the type: children "Frame", "Handlebar" (with "FrontWheel"),
// "RearWheel", "Crank" (with "LeftPedal", "RightPedal") and "Center". The wheels stand on y = 0.
void BuildBicycle(engine::GameObject& root, CycleId id);
// The same from meshes of a look of one's own (the rivals' repainted bicycles).
void BuildBicycle(engine::GameObject& root, const BicycleMeshes& meshes);

// The whole bicycle as one mesh (falling bicycle, previews).
render::Mesh BicycleAsOneMesh(CycleId id);

}  // namespace fw::content
