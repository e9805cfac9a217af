#pragma once
// The low-poly meshes of a track's scenery, in the palette of the track. Trees and stones are
// appended into merged meshes (a few per stretch of track, for few draw calls); ramps, plates and
// coins are meshes of their own.
#include "content/track/track_layout.h"
#include "platform/render/mesh_builder.h"

#include <vector>

namespace fw::content {

class TrackMeshes {
public:
    explicit TrackMeshes(const TrackPalette& palette);

    // Appends a tree standing at origin + its position; `detailed` chooses the near or the far
    // version. variant turns trees that stand side by side differently.
    void AddTree(render::MeshBuilder& into, const TreePlacement& tree, engine::Vector3 origin,
                 int variant, bool detailed) const;
    void AddDanger(render::MeshBuilder& into, const DangerPlacement& danger, engine::Vector3 origin,
                   int variant) const;

    // The surface of a rock of a variant at its size, in its own space: its collider.
    void RockShape(const DangerPlacement& rock, int variant, std::vector<engine::Vector3>& points,
                   std::vector<int>& triangles) const;

    // Appends a marker pole standing at origin + foot; odd and even poles differ in colour.
    void AddPole(render::MeshBuilder& into, engine::Vector3 foot, engine::Vector3 origin,
                 int index) const;

    // Appends a board, lamp, pylon, cabin, bridge or outcrop standing at origin + its position.
    void AddLandmark(render::MeshBuilder& into, const LandmarkPlacement& landmark,
                     engine::Vector3 origin) const;

    render::Mesh Ramp(const RampPlacement& ramp) const;
    // The corners of a ramp's wedge (its collider), in its own space.
    static std::vector<engine::Vector3> RampPoints(const RampPlacement& ramp);
    render::Mesh Plate(const PlatePlacement& plate, bool alternate) const;
    render::Mesh Coin() const;
    render::Mesh FinishArch(float span, float height) const;

    static constexpr int kRockVariants = 4;

private:
    const TrackPalette& palette_;
    render::Mesh cone_, farCone_, trunk_, crown_, farCrown_, log_, pole_, flag_, unitBox_;
    std::vector<render::Mesh> rocks_;  // unit-radius stones
};

}  // namespace fw::content
