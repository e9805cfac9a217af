/*
 * Turns a TrackLayout into game objects, colliders and meshes under a single root. Both build
 * functions run the same helpers, which read the layout, take their shapes from one TrackMeshes
 * made for the palette, and store the objects that others need in TrackSceneObjects. The root has
 * to exist before the helpers run, because they parent to it. Terrain and scenery keep collision
 * apart from drawing: solids get colliders of their own, while the visible meshes are coarser or
 * merged. Decorators sit in one shared list and run once the track's own objects stand. The
 * functions at the end connect all this to scene loading.
 */
#include "content/track/track_scene_builder.h"

#include "content/rig/mesh_parts.h"
#include "content/track/sky_flashes.h"
#include "content/track/terrain_painter.h"
#include "content/track/track_generator.h"
#include "content/track/track_meshes.h"
#include "content/track/track_plate.h"
#include "content/track/track_settings.h"
#include "content/track/track_tags.h"
#include "feedback/decorations/rival_spray.h"
#include "feedback/decorations/rotate_animation.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/parallel_work.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/scene_manager.h"
#include "shell/scenes/track_list.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace fw::content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using render::Mesh;
using render::MeshBuilder;
namespace Quat = engine::Quat;

// The coins' rocking: degrees a frame at the top of the wobble, and its pace (radians a second).
constexpr float kCoinRock = 0.6f;
constexpr float kCoinRockSpeed = 2.5f;
using B = TrackSceneBuilder;

// A function-local static is made on the first call, so a decorator can be added from another
// file's static initialiser whatever the order of initialisation. The list has no lock of its own.
std::vector<TrackSceneDecorator>& Decorators() {
    static std::vector<TrackSceneDecorator> decorators;
    return decorators;
}

// A null parent puts the object at the top of the scene, and a null tag leaves the tag as it was
// created. The layer is set on each object separately, so a child needs its own even when it
// matches the parent's.
GameObject* Make(const char* name, GameObject* parent, int layer, const char* tag = nullptr) {
    GameObject* go =
        parent ? GameObject::Create(name, parent->transform()) : GameObject::Create(name);
    go->SetLayer(layer);
    if (tag) go->SetTag(tag);
    return go;
}

// The mesh is shared, so many objects can draw the same one, as the coins do.
void AddMesh(GameObject* go, std::shared_ptr<Mesh> mesh) {
    go->AddComponent<render::MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<render::MeshRenderer>();
}

// Callers pass the pitch in x and the yaw in y, both in degrees; z stays zero.
void Place(GameObject* go, Vector3 position, Vector3 eulerDegrees = Vector3(0.0f)) {
    go->transform()->SetPositionAndRotation(position, Quat::Euler(eulerDegrees));
}

// The box's size goes on the collider and not into the transform's scale, so anything later
// attached below the object is not stretched. Only the yaw turns the box; it stays upright.
GameObject* TriggerBoxObject(const char* name, const char* tag, GameObject* parent,
                             const TriggerBox& box) {
    GameObject* go = Make(name, parent, TrackLayers::kTrigger, tag);
    Place(go, box.centre, {0.0f, box.yaw, 0.0f});
    auto* collider = go->AddComponent<physics::BoxCollider>();
    collider->SetSize(box.size);
    collider->SetIsTrigger(true);
    return go;
}

// --- Terrain ------------------------------------------------------------------------------

void BuildTerrain(const TrackLayout& layout, TrackSceneObjects& out) {
    const TerrainGrid& grid = layout.terrain;
    GameObject* terrain = Make("Terrain", out.root, TrackLayers::kTerrain, TrackTags::kTerrain);
    // Heights below are measured from this origin, both in the collider's data and in the drawn
    // grid, so the two surfaces line up only while the terrain object stands here.
    terrain->transform()->SetPosition(grid.origin);
    out.terrain = terrain;

    // The collider reads the full 1 m grid.
    Vector3 size = grid.Size();
    // The heights are divided by size.y below, so a flat grid with no height of its own would
    // divide by zero. One metre is enough to prevent that.
    size.y = std::max(size.y, 1.0f);
    auto data = std::make_shared<physics::TerrainData>();
    // The size first: each setting works the heights out again, and the default grid is small.
    data->SetSize(size);
    data->SetHeightmapResolution(grid.columns, grid.rows);
    // The collider's data takes heights as fractions of size.y: with a size.y of 40, a height of
    // 10 m becomes 0.25. The division must use the raised size.y that was given to SetSize, or the
    // surface would come out at the wrong scale.
    std::vector<float> normalised(grid.heights.size());
    for (std::size_t i = 0; i < grid.heights.size(); ++i) normalised[i] = grid.heights[i] / size.y;
    data->SetHeights(normalised);
    terrain->AddComponent<physics::Terrain>()->SetTerrainData(data);
    terrain->AddComponent<physics::TerrainCollider>();

    // The render mesh samples the same surface at a coarser spacing, cut into chunks with levels
    // of detail.
    int columns = std::max(2, static_cast<int>(std::ceil(size.x / B::kRenderCell)) + 1);
    int rows = std::max(2, static_cast<int>(std::ceil(size.z / B::kRenderCell)) + 1);
    // The cells are fitted to the terrain so that the last column and row land exactly on its far
    // edges. A width of 501 m gives ceil(250.5) + 1 = 252 columns, so 251 cells of about 1.996 m
    // instead of 2 m.
    float cellX = size.x / static_cast<float>(columns - 1);
    float cellZ = size.z / static_cast<float>(rows - 1);
    render::HeightGrid coarse(columns, rows);
    // Rows can run in parallel because each writes only its own samples. SurfaceHeight is asked at
    // world positions, so origin.y is taken off again: the chunks hang below the terrain object,
    // which already adds it.
    engine::ParallelWork::For(static_cast<std::size_t>(rows), [&](std::size_t row) {
        const int r = static_cast<int>(row);
        for (int c = 0; c < columns; ++c)
            coarse.At(c, r) = grid.SurfaceHeight(grid.origin.x + static_cast<float>(c) * cellX,
                                                 grid.origin.z + static_cast<float>(r) * cellZ) -
                              grid.origin.y;
    });

    // The colour callback holds the painter by reference, so the painter must live until
    // TerrainChunked has returned.
    const TerrainPainter painter(layout);
    render::TerrainChunkOptions options;
    options.terrain.cellSize = {cellX, cellZ};
    options.terrain.coloring = render::TerrainColoring::PerVertex;
    // The skirt hangs down from the chunk edges and hides the cracks that open where neighbours
    // are drawn at different levels of detail.
    options.terrain.skirtDepth = 1.0f;
    options.terrain.color = [&](const render::TerrainSample& s) { return painter.Color(s); };
    // Chunks of 96 m: few draw calls for the slope in view, fine detail only near the camera.
    options.chunkCells = 48;
    // Three levels need two switching distances, so the count and the list below have to change
    // together.
    options.lodCount = 3;
    options.lodDistances = {120.0f, 260.0f};
    // The collider has its own heights: the chunks are only drawn.
    options.renderOnly = true;
    render::TerrainChunks chunks = MeshBuilder::TerrainChunked(coarse, options);
    // The meshes are moved out of each chunk, which leaves it empty afterwards. The distances are
    // passed without a move because every later chunk needs them too.
    for (auto& chunk : chunks.chunks) {
        std::vector<std::shared_ptr<Mesh>> lods;
        for (auto& m : chunk.lods) lods.push_back(std::make_shared<Mesh>(std::move(m)));
        GameObject* go = Make("TerrainChunk", terrain, TrackLayers::kTerrain);
        go->AddComponent<render::MeshFilter>()->SetLods(std::move(lods), chunks.lodDistances);
        go->AddComponent<render::MeshRenderer>();
    }
}

// --- Scenery: a collider per object, the meshes merged per tile ----------------------------

// What goes into a tile's meshes, gathered first and merged one tile at a time, so that only
// one tile's merge is held at once. The markers and landmarks go into both of a tile's forest
// meshes: one draw call a tile.
struct Tile {
    // The pointers lead into the layout's own lists, so the layout must stay alive and unchanged
    // until the tiles are merged.
    std::vector<std::pair<const TreePlacement*, int>> trees;      // and its variant
    std::vector<std::pair<const DangerPlacement*, int>> dangers;  // and its rock variant
    std::vector<std::pair<Vector3, int>> poles;                   // foot and pair index
    std::vector<const LandmarkPlacement*> landmarks;
};

// Sorts placements into squares counted from the terrain's origin. A tile comes into being when
// something first falls into it, so empty ground costs nothing. The key is (z, x), in that order,
// and the map walks the tiles row by row along z whatever order the placements came in.
class SceneryTiles {
public:
    explicit SceneryTiles(Vector3 origin) : origin_(origin) {}
    Tile& At(Vector3 p, Vector3& tileOrigin) {
        // Rounding down matters for positions before the origin: 10 m short of it gives -0.16 and
        // so tile -1. A plain cast would give 0 and make tile 0 twice as wide.
        int tx = static_cast<int>(std::floor((p.x - origin_.x) / B::kTileSize));
        int tz = static_cast<int>(std::floor((p.z - origin_.z) / B::kTileSize));
        tileOrigin = TileOrigin(tx, tz);
        return tiles_[{tz, tx}];
    }
    // The corner of the tile with the lowest x and z, at the terrain's base height: tile 2 along x
    // starts 128 m from the origin. The merged vertices are relative to this point.
    Vector3 TileOrigin(int tx, int tz) const {
        return {origin_.x + static_cast<float>(tx) * B::kTileSize, origin_.y,
                origin_.z + static_cast<float>(tz) * B::kTileSize};
    }
    std::map<std::pair<int, int>, Tile>& tiles() { return tiles_; }

private:
    Vector3 origin_;
    std::map<std::pair<int, int>, Tile> tiles_;
};

// Works in three stages: the loops over the layout make the colliders and note each placement in
// its tile, then the tiles' meshes are merged in parallel, and last the objects that draw them are
// made one after another.
void BuildScenery(const TrackLayout& layout, const TrackMeshes& meshes, TrackSceneObjects& out) {
    SceneryTiles tiles(layout.terrain.origin);
    GameObject* forest = Make("Forest", out.root, TrackLayers::kTree);
    GameObject* dangers = Make("Dangers", out.root, TrackLayers::kDanger);

    // The variant counts every tree, solid or not, so making a tree solid does not change the look
    // of those after it.
    int variant = 0;
    for (const TreePlacement& t : layout.trees) {
        Vector3 tileOrigin;
        tiles.At(t.position, tileOrigin).trees.emplace_back(&t, variant);
        ++variant;
        // A tree that is not solid is still drawn with its tile, but gets no object and no
        // collider.
        if (!t.solid) continue;
        GameObject* go = Make("Tree", forest, TrackLayers::kTree, TrackTags::kTree);
        go->transform()->SetPosition(t.position);
        auto* trunk = go->AddComponent<physics::CapsuleCollider>();
        // The capsule covers the lower 60% of the tree, is 0.15 m thicker than the trunk and is at
        // least as tall as it is wide. A 6 m tree with a 0.25 m trunk gets a radius of 0.4 and a
        // height of 3.6; its centre at 1.8 puts the lower end at the foot.
        float radius = t.trunkRadius + 0.15f;
        float height = std::max(2.0f * radius, t.height * 0.6f);
        trunk->SetRadius(radius);
        trunk->SetHeight(height);
        trunk->SetCenter({0.0f, height * 0.5f, 0.0f});
    }

    // Counts rocks only; a log is stored with the current number and does not advance it. The
    // tile's mesh and the hull must be given the same number for a rock, so the counter moves on
    // only after both have used it.
    int rockVariant = 0;
    std::vector<physics::MeshCollider*> rockHulls;
    for (const DangerPlacement& d : layout.dangers) {
        Vector3 tileOrigin;
        tiles.At(d.position, tileOrigin).dangers.emplace_back(&d, rockVariant);
        if (d.kind == DangerKind::Rock) {
            GameObject* go = Make("Rock", dangers, TrackLayers::kDanger, TrackTags::kDanger);
            Place(go, d.position, {0.0f, d.yaw, 0.0f});
            auto* hull = go->AddComponent<physics::MeshCollider>();
            hull->SetConvex(true);
            std::vector<Vector3> points;
            std::vector<int> triangles;
            meshes.RockShape(d, rockVariant, points, triangles);
            hull->SetMesh(std::move(points), std::move(triangles));
            rockHulls.push_back(hull);
            ++rockVariant;
        } else {
            GameObject* go = Make("Log", dangers, TrackLayers::kDanger, TrackTags::kDanger);
            Place(go, d.position, {d.pitch, d.yaw, 0.0f});
            auto* body = go->AddComponent<physics::CapsuleCollider>();
            // Direction 2 lays the capsule along z, the axis of the log's length. The height is
            // kept from falling below the diameter: a log 0.6 m thick and 0.4 m long gets 0.6,
            // which is a ball.
            body->SetDirection(2);
            body->SetRadius(d.size.x * 0.5f);
            body->SetHeight(std::max(d.size.z, d.size.x));
        }
    }

    // The hulls are handed over together, after every rock has been given its mesh.
    physics::MeshCollider::PrepareHulls(rockHulls);

    // Poles are taken in twos in the layout's order: 0 and 1 share index 0, 2 and 3 share index 1.
    // Leaving one out of the list would shift the pairing of all that follow.
    int pole = 0;
    for (const Vector3& foot : layout.edgePoles) {
        Vector3 tileOrigin;
        tiles.At(foot, tileOrigin).poles.emplace_back(foot, pole / 2);
        ++pole;
    }

    for (const LandmarkPlacement& l : layout.landmarks) {
        Vector3 tileOrigin;
        tiles.At(l.position, tileOrigin).landmarks.push_back(&l);
    }

    // The tiles' meshes are merged side by side (each reads the layout and writes only its own
    // meshes), then their objects are made here in the tiles' order.
    struct TileMeshes {
        Vector3 origin;
        std::vector<std::shared_ptr<Mesh>> forest;  // near and far, or none
        std::shared_ptr<Mesh> danger;
    };
    // The parallel loop needs access by index, which a map lacks. Pointers to the map's keys and
    // tiles stay valid because its nodes do not move, and nothing is added from here on.
    std::vector<std::pair<const std::pair<int, int>*, const Tile*>> order;
    for (const auto& [key, tile] : tiles.tiles()) order.emplace_back(&key, &tile);
    // Sized in advance, so each task writes to a slot of its own and the vector does not grow
    // while they run.
    std::vector<TileMeshes> built(order.size());
    engine::ParallelWork::For(order.size(), [&](std::size_t i) {
        const auto& [key, tile] = order[i];
        TileMeshes& result = built[i];
        // The key holds z first, so x is its second part. TileOrigin is used here and not At,
        // since At may insert into the map that all the tasks are reading.
        result.origin = tiles.TileOrigin(key->second, key->first);
        const Vector3 origin = result.origin;
        MeshBuilder near, far, danger;
        // Each tree goes into both meshes, detailed in near and simpler in far. Poles and
        // landmarks do the same, so the check on near further down decides for both.
        for (const auto& [t, treeVariant] : tile->trees) {
            meshes.AddTree(near, *t, origin, treeVariant, true);
            meshes.AddTree(far, *t, origin, treeVariant, false);
        }
        for (const auto& [foot, index] : tile->poles)
            for (MeshBuilder* into : {&near, &far}) meshes.AddPole(*into, foot, origin, index);
        for (const LandmarkPlacement* l : tile->landmarks)
            for (MeshBuilder* into : {&near, &far}) meshes.AddLandmark(*into, *l, origin);
        for (const auto& [d, dangerVariant] : tile->dangers)
            meshes.AddDanger(danger, *d, origin, dangerVariant);
        // Scenery is only drawn: its solids have colliders of their own.
        if (!near.Current().Empty())
            result.forest = {ShareRenderOnly(near.Build()), ShareRenderOnly(far.Build())};
        // Checked apart from the forest: a tile may hold only dangers, only forest, or both.
        if (!danger.Current().Empty()) result.danger = ShareRenderOnly(danger.Build());
    });
    for (TileMeshes& tile : built) {
        if (!tile.forest.empty()) {
            GameObject* go = Make("ForestTile", forest, TrackLayers::kTree);
            // The vertices were built relative to this origin, so the object has to stand exactly
            // there, unturned.
            go->transform()->SetPosition(tile.origin);
            go->AddComponent<render::MeshFilter>()->SetLods(std::move(tile.forest),
                                                            {B::kNearScenery});
            go->AddComponent<render::MeshRenderer>();
        }
        if (tile.danger) {
            GameObject* go = Make("DangerTile", dangers, TrackLayers::kDanger);
            go->transform()->SetPosition(tile.origin);
            AddMesh(go, std::move(tile.danger));
        }
    }
}

// Serves the ramps along the course and the two at the finish. Pitch and yaw are in the transform,
// so the mesh and the collider's points turn together.
GameObject* RampObject(const char* name, GameObject* parent, const RampPlacement& r,
                       const TrackMeshes& meshes) {
    GameObject* go = Make(name, parent, TrackLayers::kRamp, TrackTags::kRamp);
    Place(go, r.position, {r.pitch, r.yaw, 0.0f});
    AddMesh(go, ShareRenderOnly(meshes.Ramp(r)));
    auto* wedge = go->AddComponent<physics::MeshCollider>();
    wedge->SetConvex(true);
    std::vector<Vector3> points = TrackMeshes::RampPoints(r);
    // A convex collider only needs the corners; the triangles are a fan over them.
    std::vector<int> triangles;
    // Six corners give the triangles 0-1-2, 0-2-3, 0-3-4 and 0-4-5; fewer than three give none.
    // The size is cast to int so that the comparison stays signed.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
        triangles.insert(triangles.end(), {0, i, i + 1});
    wedge->SetMesh(std::move(points), std::move(triangles));
    return go;
}

void BuildRamps(const TrackLayout& layout, const TrackMeshes& meshes, TrackSceneObjects& out) {
    GameObject* ramps = Make("Ramps", out.root, TrackLayers::kRamp);
    for (const RampPlacement& r : layout.ramps)
        out.ramps.push_back(RampObject("Ramp", ramps, r, meshes));
}

void BuildRockShakeZones(const TrackLayout& layout, TrackSceneObjects& out) {
    GameObject* zones = Make("RockShakeZones", out.root, TrackLayers::kTrigger);
    for (const TriggerBox& box : layout.rockShakeZones)
        out.rockShakeZones.push_back(
            TriggerBoxObject("RockShake", TrackTags::kRockShake, zones, box));
}

void BuildCoins(const TrackLayout& layout, const TrackMeshes& meshes, TrackSceneObjects& out) {
    GameObject* coins = Make("Coins", out.root, TrackLayers::kCoin);
    // One mesh serves every coin, so a longer row of coins adds objects but no geometry.
    auto coinMesh = ShareRenderOnly(meshes.Coin());
    for (const Vector3& spot : layout.coins) {
        GameObject* go = Make("Coin", coins, TrackLayers::kCoin);
        go->transform()->SetPosition(spot);
        AddMesh(go, coinMesh);
        // Coins rock about their face as they turn (the turn is the coin's own).
        auto* rock = go->AddComponent<RotateAnimation>();
        rock->offset = 0.0f;
        rock->amplitude = kCoinRock;
        rock->speed = kCoinRockSpeed;
        // A trigger reports the touch without stopping the rider.
        auto* pickup = go->AddComponent<physics::SphereCollider>();
        pickup->SetRadius(0.8f);
        pickup->SetIsTrigger(true);
        out.coins.push_back(go);
    }
}

// The markers, the two trigger zones and the arch are made on every track; ramps and plates only
// if the finish has them. What is left out stays null or empty in out, so users of those fields
// must check first.
void BuildFinish(const TrackLayout& layout, const TrackMeshes& meshes, TrackSceneObjects& out) {
    const FinishArea& f = layout.finish;
    GameObject* group = Make("FinishGroup", out.root, TrackLayers::kRamp);
    out.finishGroup = group;
    out.destinationArrowTarget = Make("DestinationArrowTarget", group, TrackLayers::kRamp);
    out.destinationArrowTarget->transform()->SetPosition(f.destinationArrowTarget);
    out.finishLineCenter = Make("FinishLineCenter", group, TrackLayers::kRamp);
    out.finishLineCenter->transform()->SetPosition(f.finishLineCenter);
    out.finishZone = TriggerBoxObject("FinishZone", TrackTags::kFinishZone, group, f.finishZone);
    out.finishGate =
        TriggerBoxObject("FinishGateTrigger", TrackTags::kFinishGateTrigger, group, f.finishGate);

    // The arch stands over the gate, its posts just outside the corridor.
    Vector3 gateGround = f.finishGate.centre;
    // The gate's centre is the middle of its box, not the ground, so the height is read from the
    // terrain. The arch is sunk 0.3 m so that its posts do not hover on uneven ground.
    gateGround.y = layout.terrain.SurfaceHeight(gateGround.x, gateGround.z) - 0.3f;
    GameObject* arch = Make("FinishArch", group, TrackLayers::kRamp);
    arch->transform()->SetPosition(gateGround);
    AddMesh(arch, std::make_shared<Mesh>(meshes.FinishArch(f.fieldWidth + 4.0f, 9.0f)));

    if (f.hasRamps) {
        out.rampLeft = RampObject("FinishRampLeft", group, f.rampLeft, meshes);
        out.rampRight = RampObject("FinishRampRight", group, f.rampRight, meshes);
    }
    // Anything that belongs to every finish has to be made before this return.
    if (!f.hasPlates) return;

    // The position in this list is also the index into f.layouts and plateLayouts, and is cast to
    // PlateLayout below, so the names must keep the order of that enum.
    static constexpr const char* kLayoutNames[4] = {"HorizontalQuads", "VerticalLine",
                                                    "HorizontalLine", "VerticalQuads"};
    GameObject* plates = Make("FinishPlates", group, TrackLayers::kFinishPlate);
    for (int order = 0; order < 4; ++order) {
        GameObject* holder = Make(kLayoutNames[order], plates, TrackLayers::kFinishPlate);
        out.plateLayouts[static_cast<std::size_t>(order)] = holder;
        // Starts again for each layout; plates 1, 3, 5 and so on are drawn with the alternate
        // look.
        int index = 0;
        for (const PlatePlacement& p : f.layouts[static_cast<std::size_t>(order)]) {
            GameObject* go =
                Make("FinishPlate", holder, TrackLayers::kFinishPlate, TrackTags::kFinishPlate);
            go->transform()->SetPosition(p.position);
            AddMesh(go, std::make_shared<Mesh>(meshes.Plate(p, index % 2 == 1)));
            go->AddComponent<physics::BoxCollider>()->SetSize(p.size);
            // Every plate has a body: the finish pays by it, and darts plates fly off on it.
            auto* body = go->AddComponent<physics::Rigidbody>();
            // Kinematic and without gravity, the plate hangs where it was placed until something
            // changes its body.
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
            auto* data = go->AddComponent<TrackPlate>();
            data->awardAmount = p.awardAmount;
            data->type = p.type;
            data->layout = static_cast<PlateLayout>(order);
            // Holds the plates of all four layouts, including those whose holder is switched off
            // below.
            out.plates.push_back(go);
            ++index;
        }
        // One layout at a time; the finish picks the one of the level when the track is ready.
        holder->SetActive(order == static_cast<int>(PlateLayout::VerticalLine));
    }
}

void BuildStartBanner(const TrackLayout& layout, const TrackMeshes& meshes,
                      TrackSceneObjects& out) {
    // The box gives only place and size here; no trigger or other collider is made from it. Its
    // centre is taken as the foot of the arch, which is then sunk by 0.3 m.
    const TriggerBox& b = layout.startBanner;
    GameObject* arch = Make("StartArch", out.root, TrackLayers::kRamp);
    Place(arch, b.centre - Vector3(0.0f, 0.3f, 0.0f), {0.0f, b.yaw, 0.0f});
    AddMesh(arch, std::make_shared<Mesh>(meshes.FinishArch(b.size.x, b.size.y)));
    // The game's name on the banner, read by the riders coming down.
    GameObject* sign = Make("StartSign", arch, TrackLayers::kRamp);
    // Set in the arch's own space, so the sign follows the arch's yaw. On an arch 6 m high it sits
    // at 5.1 m, 0.3 m out from the middle plane towards -z.
    sign->transform()->SetLocalPosition({0.0f, b.size.y - 0.9f, -0.3f});
    auto* text = sign->AddComponent<render::TextMesh>();
    text->SetCharacterSize(1.1f);
    text->SetColor(layout.palette.rampStripe);
    text->SetDepth(0.05f);
    text->SetAnchor(render::TextAnchor::MiddleCenter);
    text->SetAlignment(render::TextAlignment::Center);
    text->SetText("FREEWHEEL");
}

void BuildMarkersAndView(const TrackLayout& layout, TrackSceneObjects& out) {
    out.playerStart = Make("PlayerStartPosition", out.root, 0, TrackTags::kPlayerStartPosition);
    Place(out.playerStart, layout.playerStart.position, {0.0f, layout.playerStart.yaw, 0.0f});
    out.playerStartFast =
        Make("PlayerStartPositionFast", out.root, 0, TrackTags::kPlayerStartPositionFast);
    Place(out.playerStartFast, layout.playerStartFast.position,
          {0.0f, layout.playerStartFast.yaw, 0.0f});

    out.camera = Make("Main Camera", out.root, 0, TrackTags::kMainCamera);
    out.camera->transform()->SetPosition(layout.camera.position);
    // LookAt works out the direction from where the camera stands, so the position has to be set
    // first.
    out.camera->transform()->LookAt(layout.camera.lookAt);
    auto* camera = out.camera->AddComponent<render::Camera>();
    camera->SetFieldOfView(layout.camera.fieldOfView);
    camera->SetNearClipPlane(layout.camera.nearClip);
    camera->SetFarClipPlane(layout.camera.farClip);
    camera->SetClearFlags(render::CameraClearFlags::Sky);
    // Small things vanish first: the same distances the chase camera sets when it takes over.
    for (int near : {11, 12, 14}) camera->SetLayerCullDistance(near, 100.0f);
    // A layer in neither list gets no distance of its own here.
    for (int far : {8, 9, 10, 13, 15}) camera->SetLayerCullDistance(far, 300.0f);
}

void BuildLight(const TrackLayout& layout, TrackSceneObjects& out) {
    out.light = Make("Directional Light", out.root, 0);
    // Colour and strength come from the same light settings whose ambient part goes to the
    // renderer with the sky.
    out.light->transform()->SetRotation(Quat::Euler(layout.light.eulerAngles));
    auto* light = out.light->AddComponent<render::Light>();
    light->SetColor(layout.light.color);
    light->SetIntensity(layout.light.intensity);
}

}  // namespace

// The helpers fill out as they go, and decorators may rely on the whole of it. Code that adds
// objects for decorators to find must therefore come before the decorator loop.
TrackSceneObjects TrackSceneBuilder::Build(engine::Scene& scene, const TrackLayout& layout) {
    TrackSceneObjects out;
    // Every pointer in the result is null in this case, the root included, so callers must check
    // before using it.
    if (layout.IsEmpty()) return out;
    out.root = Make("Track", nullptr, 0);
    out.root->AddComponent<TrackSettings>()->SetLayout(layout);
    // The flashes are seeded from the layout, so their seed stays the same for the same layout.
    if (layout.palette.flashes) out.root->AddComponent<SkyFlashes>()->SetSeed(layout.seed);
    TrackMeshes meshes(layout.palette);
    BuildTerrain(layout, out);
    BuildScenery(layout, meshes, out);
    BuildRamps(layout, meshes, out);
    BuildRockShakeZones(layout, out);
    BuildCoins(layout, meshes, out);
    BuildFinish(layout, meshes, out);
    BuildStartBanner(layout, meshes, out);
    BuildMarkersAndView(layout, out);
    BuildLight(layout, out);
    // A decorator gets out by reference and can change what later ones see. It must not add or
    // clear decorators itself, because that would invalidate the loop over the list.
    for (const auto& decorate : Decorators()) decorate(scene, layout, out);
    // Last, for the eye only: the snow the rivals near the camera throw up.
    RivalSpray::Attach(*out.root);
    return out;
}

// Uses the same helpers as a full build, so trees, rocks, ramps and coins keep their colliders
// here too. Without a TrackSettings on the root nothing would set the sky, so it is applied
// directly, and the fixed time step stays as it was.
TrackSceneObjects TrackSceneBuilder::BuildBackdrop(const TrackLayout& layout) {
    TrackSceneObjects out;
    if (layout.IsEmpty()) return out;
    out.root = Make("TrackBackdrop", nullptr, 0);
    TrackMeshes meshes(layout.palette);
    BuildTerrain(layout, out);
    BuildScenery(layout, meshes, out);
    BuildRamps(layout, meshes, out);
    BuildCoins(layout, meshes, out);
    BuildStartBanner(layout, meshes, out);
    BuildLight(layout, out);
    TrackSettings::ApplySky(layout.sky, layout.light);
    return out;
}

// The function is kept until ClearDecorators, so whatever it captures by reference or pointer must
// live that long.
void TrackSceneBuilder::AddDecorator(TrackSceneDecorator decorator) {
    Decorators().push_back(std::move(decorator));
}

// Destroys the stored functions together with whatever they captured by value.
void TrackSceneBuilder::ClearDecorators() {
    Decorators().clear();
}

void RegisterTrackScene(engine::SceneRegistry& registry, const std::string& sceneName) {
    // Nothing is loaded yet: the description is read and the layout generated each time the scene
    // is built. The name is captured by copy because the caller's string, such as one from the
    // local list below, may be gone by then.
    registry.Register(sceneName, -1, [sceneName](engine::Scene& scene) {
        // The layout ends with this call; TrackSettings keeps a copy of its own for the running
        // track.
        TrackLayout layout = TrackGenerator::Generate(TrackDescription::Load(sceneName));
        TrackSceneBuilder::Build(scene, layout);
    });
}

void RegisterTrackScenes(engine::SceneRegistry& registry) {
    TrackList list = TrackList::Standard();
    for (const SceneTrack& track : list.regular) RegisterTrackScene(registry, track.sceneName);
    RegisterTrackScene(registry, list.bonus.sceneName);
    RegisterTrackScene(registry, list.test.sceneName);
}

}  // namespace fw::content
