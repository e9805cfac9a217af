/*
 * Turns a track's placements into coloured geometry. The constructor makes a set of shapes once,
 * and the Add methods append them, scaled, turned and tinted, to a builder the caller owns. These
 * methods subtract the given origin, so the finished mesh has to be placed at that origin. Ramp,
 * Plate, Coin and FinishArch return a mesh in its own space instead. RockShape and RampPoints give
 * colliders from the same sizes as the drawn shapes, so the two sides have to change together.
 */
#include "content/track/track_meshes.h"

#include "platform/random.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace fw::content {
namespace {

using engine::Color;
using engine::Vector3;
using render::Mesh;
using render::MeshBuilder;
namespace Quat = engine::Quat;

using engine::Matrix::Pose;

Color Shade(Color c, float f) {
    return {std::fmin(1.0f, c.r * f), std::fmin(1.0f, c.g * f), std::fmin(1.0f, c.b * f), c.a};
}

// A stone: an icosahedron whose corners are pushed in and out. The push depends only on the
// corner's direction, so the faces that share a corner still meet.
Mesh Stone(int variant) {
    Mesh m = MeshBuilder::Icosphere(1.0f, 1);
    // The seed comes from the variant alone, so a variant has the same shape in each run.
    engine::Xorshift128 rng(static_cast<std::uint32_t>(variant) * 7919u + 17u);
    const float a = rng.Range(0.0f, 6.28f), b = rng.Range(0.0f, 6.28f), c = rng.Range(0.0f, 6.28f);
    std::vector<glm::vec3> v = m.Vertices();
    for (auto& p : v) {
        // The sines add at most 0.32 either way, so a corner ends between 0.5 and 1.14 from the
        // centre.
        float push = 0.82f + 0.12f * std::sin(3.1f * p.x + a) + 0.1f * std::sin(2.7f * p.y + b) +
                     0.1f * std::sin(3.3f * p.z + c);
        p *= push;
    }
    m.SetVertices(std::move(v));
    // The normals follow from the moved corners, so this has to come after SetVertices.
    m.RecalculateFlatNormals();
    return m;
}

}  // namespace

TrackMeshes::TrackMeshes(const TrackPalette& palette)
    : palette_(palette),
      cone_(MeshBuilder::Cone(1.0f, 1.0f, 6, false)),
      farCone_(MeshBuilder::Cone(1.0f, 1.0f, 4, false)),
      trunk_(MeshBuilder::Cylinder(1.0f, 1.0f, 4, false)),
      crown_(MeshBuilder::Icosphere(1.0f, 0)),
      farCrown_(MeshBuilder::UvSphere(1.0f, 4, 2)),
      log_(MeshBuilder::Cylinder(1.0f, 1.0f, 7, true)),
      // Big enough to be seen far down the course, even in a small picture of it.
      pole_(MeshBuilder::Cylinder(0.1f, 2.8f, 5, true)),
      flag_(MeshBuilder::Box({0.05f, 0.7f, 0.95f})),
      unitBox_(MeshBuilder::Box({1.0f, 1.0f, 1.0f})) {
    for (int i = 0; i < kRockVariants; ++i) rocks_.push_back(Stone(i));
}

void TrackMeshes::AddTree(MeshBuilder& into, const TreePlacement& t, Vector3 origin, int variant,
                          bool detailed) const {
    Vector3 foot = t.position - origin;
    float h = t.height, r = t.crownRadius;
    // Turns neighbours apart: variants 1, 2 and 3 face 137.5, 275 and 412.5 degrees, the last
    // being 52.5.
    float yaw = static_cast<float>(variant % 360) * 137.5f;
    const auto& shades = palette_.foliage;
    // The modulo lets a shade exceed the list: shade 5 of three colours takes index 2. An empty
    // list would divide by zero, hence the fixed green.
    Color leaves = shades.empty() ? Color(0.2f, 0.4f, 0.25f)
                                  : shades[static_cast<std::size_t>(t.shade) % shades.size()];
    using Style = TrackPalette::TreeStyle;
    const Style style = palette_.treeStyle;
    // Slender trees: narrow spires, and poplars in place of round crowns.
    const float w = style == Style::Slender ? 0.72f : 1.0f;
    const bool poplar = style == Style::Slender && !t.pine;
    if (!detailed) {
        if (t.pine) {
            into.Add(farCone_,
                     Pose(foot + Vector3(0, h * 0.58f, 0), {0, yaw, 0}, {r * w, h * 0.8f, r * w}),
                     leaves);
        } else if (poplar) {
            into.Add(farCrown_,
                     Pose(foot + Vector3(0, h * 0.66f, 0), {0, yaw, 0},
                          {r * 0.62f, r * 1.45f, r * 0.62f}),
                     leaves);
        } else {
            into.Add(farCrown_, Pose(foot + Vector3(0, h * 0.6f, 0), {0, yaw, 0}, {r, r * 0.9f, r}),
                     leaves);
        }
        return;
    }
    float tr = t.trunkRadius;
    if (t.pine && style == Style::Tiers) {
        // A spruce of three tiers, each a little darker below.
        into.Add(trunk_, Pose(foot + Vector3(0, h * 0.15f, 0), {0, yaw, 0}, {tr, h * 0.3f, tr}),
                 palette_.trunk);
        // With cones centred on their poses, the tiers span 0.19 to 0.61, 0.41 to 0.79 and 0.64 to
        // 0.96 of the height, so they overlap without a gap.
        into.Add(cone_, Pose(foot + Vector3(0, h * 0.4f, 0), {0, yaw, 0}, {r, h * 0.42f, r}),
                 Shade(leaves, 0.9f));
        into.Add(cone_,
                 Pose(foot + Vector3(0, h * 0.6f, 0), {0, yaw + 30.0f, 0},
                      {r * 0.76f, h * 0.38f, r * 0.76f}),
                 leaves);
        into.Add(cone_,
                 Pose(foot + Vector3(0, h * 0.8f, 0), {0, yaw + 15.0f, 0},
                      {r * 0.48f, h * 0.32f, r * 0.48f}),
                 Shade(leaves, 1.15f));
    } else if (t.pine) {
        // Slender narrows the cones but not the trunk: a crown radius of 2 becomes 1.44.
        r *= w;
        into.Add(trunk_, Pose(foot + Vector3(0, h * 0.175f, 0), {0, yaw, 0}, {tr, h * 0.35f, tr}),
                 palette_.trunk);
        into.Add(cone_, Pose(foot + Vector3(0, h * 0.475f, 0), {0, yaw, 0}, {r, h * 0.55f, r}),
                 leaves);
        into.Add(cone_,
                 Pose(foot + Vector3(0, h * 0.725f, 0), {0, yaw + 30.0f, 0},
                      {r * 0.7f, h * 0.45f, r * 0.7f}),
                 Shade(leaves, 1.1f));
        // The cap shares the turn of the cone under it so that their sides line up. At the cap's
        // base, 0.755 of the height, that cone's radius is about 0.30 r, so the cap's 0.34 r lies
        // just outside it.
        if (palette_.snowCaps)
            into.Add(cone_,
                     Pose(foot + Vector3(0, h * 0.855f, 0), {0, yaw + 30.0f, 0},
                          {r * 0.34f, h * 0.2f, r * 0.34f}),
                     palette_.snow);
    } else {
        into.Add(trunk_, Pose(foot + Vector3(0, h * 0.225f, 0), {0, yaw, 0}, {tr, h * 0.45f, tr}),
                 palette_.trunk);
        if (poplar)
            into.Add(crown_,
                     Pose(foot + Vector3(0, h * 0.66f, 0), {0, yaw, 0},
                          {r * 0.62f, r * 1.45f, r * 0.62f}),
                     leaves);
        else
            into.Add(crown_, Pose(foot + Vector3(0, h * 0.62f, 0), {0, yaw, 0}, {r, r * 0.9f, r}),
                     leaves);
    }
}

void TrackMeshes::AddDanger(MeshBuilder& into, const DangerPlacement& d, Vector3 origin,
                            int variant) const {
    Vector3 at = d.position - origin;
    if (d.kind == DangerKind::Rock) {
        // The stones have radius 1 and size is the full extent, hence the half. variant has to be
        // zero or more, as a negative remainder would become a huge index.
        into.Add(rocks_[static_cast<std::size_t>(variant % kRockVariants)],
                 Pose(at, {0, d.yaw, 0}, d.size * 0.5f), palette_.rock);
        return;
    }
    // The cylinder stands along y; laid down it runs along the log's local z.
    glm::mat4 m = Pose(at, {d.pitch, d.yaw, 0}, Vector3(1.0f)) *
                  glm::mat4_cast(Quat::Euler(90.0f, 0.0f, 0.0f)) *
                  glm::scale(glm::mat4(1.0f), Vector3(d.size.x * 0.5f, d.size.z, d.size.x * 0.5f));
    // The product applies from the right: scale, lay down, then pose. So size.x is the thickness
    // and size.z the length: 0.6 and 4 give a log of radius 0.3 and length 4.
    into.Add(log_, m, palette_.log);
}

// Applies the same half size as AddDanger but neither yaw nor position, which are left to the
// caller. The variant must be the one given to AddDanger, or the collider belongs to another
// stone.
void TrackMeshes::RockShape(const DangerPlacement& rock, int variant, std::vector<Vector3>& points,
                            std::vector<int>& triangles) const {
    const Mesh& stone = rocks_[static_cast<std::size_t>(variant % kRockVariants)];
    points.clear();
    triangles.clear();
    for (const auto& p : stone.Vertices()) points.push_back(p * rock.size * 0.5f);
    for (std::uint32_t i : stone.Triangles()) triangles.push_back(static_cast<int>(i));
}

// The ramp rises towards +z, as in RampPoints. The stripe is 0.3 high and centred 0.15 below the
// lip, so its top is level with highHeight; it sinks 0.02 into the end face and stands out 0.1.
Mesh TrackMeshes::Ramp(const RampPlacement& r) const {
    MeshBuilder b;
    b.Add(MeshBuilder::Ramp(r.width, r.length, r.lowHeight, r.highHeight), glm::mat4(1.0f),
          palette_.ramp);
    // A bright edge marks the lip.
    b.Add(MeshBuilder::Box({r.width + 0.04f, 0.3f, 0.12f}),
          Pose({0, r.highHeight - 0.15f, r.length * 0.5f + 0.04f}, {0, 0, 0}, Vector3(1.0f)),
          palette_.rampStripe);
    return b.Build();
}

void TrackMeshes::AddPole(MeshBuilder& into, Vector3 foot, Vector3 origin, int index) const {
    Vector3 at = foot - origin;
    Color flag = index % 2 == 0 ? palette_.finish : palette_.ramp;
    // The pole is 2.8 tall and centred on its pose, so raising it by 1.4 puts its lower end at the
    // foot.
    into.Add(pole_, Pose(at + Vector3(0, 1.4f, 0), {0, 0, 0}, Vector3(1.0f)), palette_.rampStripe);
    into.Add(flag_, Pose(at + Vector3(0, 2.4f, 0.48f), {0, 0, 0}, Vector3(1.0f)), flag);
}

// Lists four ground corners, two at the lip, then two at the low end. With lowHeight 0 those last
// two would repeat ground corners, so such a wedge has 6 points instead of 8.
std::vector<Vector3> TrackMeshes::RampPoints(const RampPlacement& r) {
    float w = r.width * 0.5f, l = r.length * 0.5f;
    std::vector<Vector3> p{{-w, 0, -l},           {w, 0, -l},          {w, 0, l}, {-w, 0, l},
                           {-w, r.highHeight, l}, {w, r.highHeight, l}};
    if (r.lowHeight > 0.0f) {
        p.push_back({-w, r.lowHeight, -l});
        p.push_back({w, r.lowHeight, -l});
    }
    return p;
}

Mesh TrackMeshes::Plate(const PlatePlacement& p, bool alternate) const {
    return MeshBuilder::Box(
        p.size, {render::Shading::Flat, alternate ? palette_.plateAlt : palette_.plate});
}

Mesh TrackMeshes::Coin() const {
    MeshBuilder b;
    // A disc standing upright, its faces towards the rider.
    b.Add(MeshBuilder::Cylinder(0.5f, 0.12f, 10, true),
          glm::mat4_cast(Quat::Euler(90.0f, 0.0f, 0.0f)), palette_.coin);
    return b.Build();
}

// span runs between the post centres, so a span of 20 leaves 19.2 free between posts of radius
// 0.4. A height of 7 leaves 5.2 under the beam.
Mesh TrackMeshes::FinishArch(float span, float height) const {
    MeshBuilder b;
    for (float side : {-1.0f, 1.0f})
        b.Add(MeshBuilder::Cylinder(0.4f, height, 8, true),
              Pose({side * span * 0.5f, height * 0.5f, 0}, {0, 0, 0}, Vector3(1.0f)),
              palette_.rampStripe);
    b.Add(MeshBuilder::Box({span + 1.2f, 1.8f, 0.5f}),
          Pose({0, height - 0.9f, 0}, {0, 0, 0}, Vector3(1.0f)), palette_.finish);
    return b.Build();
}

// Parts are given in a local space whose origin is the landmark's position, and frame turns and
// places them. A kind without a case adds nothing.
void TrackMeshes::AddLandmark(MeshBuilder& into, const LandmarkPlacement& l, Vector3 origin) const {
    const Vector3 at = l.position - origin;
    const glm::mat4 frame = Pose(at, {0, l.yaw, 0}, Vector3(1.0f));
    auto part = [&](const Mesh& mesh, Vector3 centre, Vector3 euler, Vector3 scale, Color c) {
        into.Add(mesh, frame * Pose(centre, euler, scale), c);
    };
    const Color wood = palette_.log, steel = Shade(palette_.rock, 0.75f);
    switch (l.kind) {
        case LandmarkKind::Board: {
            // Faces the riders coming down: a panel on two posts with a bright band.
            Color panel = l.variant % 2 == 0 ? palette_.banner : palette_.bannerAlt;
            for (float x : {-1.5f, 1.5f})
                part(unitBox_, {x, 1.2f, 0}, {0, 0, 0}, {0.12f, 2.4f, 0.12f}, palette_.rampStripe);
            part(unitBox_, {0, 2.1f, 0}, {0, 0, 0}, {3.5f, 1.2f, 0.12f}, panel);
            // As thick as the panel but shifted 0.02 towards -z, so the band shows on that face
            // and stays inside the panel at the back.
            part(unitBox_, {0, 2.1f, -0.02f}, {0, 0, 0}, {3.0f, 0.25f, 0.12f}, palette_.rampStripe);
            break;
        }
        case LandmarkKind::Flag: {
            // A tall feather flag on a bent pole, its cloth towards the course.
            Color cloth = l.variant % 2 == 0 ? palette_.banner : palette_.bannerAlt;
            float in = -l.side;
            part(unitBox_, {0, 2.6f, 0}, {0, 0, 0}, {0.1f, 5.2f, 0.1f}, palette_.rampStripe);
            part(unitBox_, {in * 0.5f, 3.3f, 0}, {0, 0, 0}, {0.95f, 3.4f, 0.06f}, cloth);
            part(unitBox_, {in * 0.5f, 4.85f, 0}, {0, 0, 0}, {0.95f, 0.3f, 0.07f},
                 palette_.rampStripe);
            break;
        }
        case LandmarkKind::Fence: {
            // A stretch of wooden fence along the course, its top rail painted.
            Color top = l.variant % 2 == 0 ? palette_.banner : palette_.bannerAlt;
            // Steps of 3 are exact in float, so the loop does reach 6 and sets five posts.
            for (float z = -6.0f; z <= 6.0f; z += 3.0f)
                part(unitBox_, {0, 0.6f, z}, {0, 0, 0}, {0.14f, 1.2f, 0.14f}, wood);
            part(unitBox_, {0, 0.55f, 0}, {0, 0, 0}, {0.08f, 0.14f, 12.2f}, Shade(wood, 0.85f));
            part(unitBox_, {0, 1.1f, 0}, {0, 0, 0}, {0.1f, 0.2f, 12.2f}, top);
            break;
        }
        case LandmarkKind::Banner: {
            // A wide banner high on two posts, facing the riders coming down.
            Color panel = l.variant % 2 == 0 ? palette_.banner : palette_.bannerAlt;
            for (float x : {-2.6f, 2.6f})
                part(unitBox_, {x, 2.3f, 0}, {0, 0, 0}, {0.14f, 4.6f, 0.14f}, steel);
            part(unitBox_, {0, 3.9f, 0}, {0, 0, 0}, {5.4f, 1.3f, 0.1f}, panel);
            part(unitBox_, {0, 3.9f, -0.02f}, {0, 0, 0}, {4.6f, 0.3f, 0.1f}, palette_.rampStripe);
            break;
        }
        case LandmarkKind::Lamp: {
            float arm = -l.side;  // the lamp leans over the course
            part(unitBox_, {0, 2.9f, 0}, {0, 0, 0}, {0.16f, 5.8f, 0.16f}, steel);
            part(unitBox_, {arm * 0.6f, 5.7f, 0}, {0, 0, 0}, {1.3f, 0.12f, 0.12f}, steel);
            part(unitBox_, {arm * 1.2f, 5.55f, 0}, {0, 0, 0}, {0.6f, 0.22f, 0.45f},
                 palette_.lampLight);
            break;
        }
        case LandmarkKind::Pylon: {
            float h = l.size;
            // Runs from 1 below the position up to h, which keeps the foot buried on sloping
            // ground.
            part(unitBox_, {0, h * 0.5f - 0.5f, 0}, {0, 0, 0}, {0.7f, h + 1.0f, 0.7f}, steel);
            part(unitBox_, {0, h, 0}, {0, 0, 0}, {4.6f, 0.35f, 0.35f}, steel);
            // For to = (0, -30, 40), run is 40, yaw 0, pitch about 36.9 and length 50. Pitch takes
            // -to.y because a positive turn about x tips +z downwards.
            Vector3 to = l.reach - l.position;
            float run = std::hypot(to.x, to.z);
            if (run < 1.0f) break;
            float yaw = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
            float pitch = std::atan2(-to.y, run) * engine::Mathf::Rad2Deg;
            float length = std::sqrt(run * run + to.y * to.y);
            // The two cables hang from the ends of the cross-arm down to the next tower.
            glm::mat4 arm = Pose(at, {0, l.yaw, 0}, Vector3(1.0f));
            for (float x : {-2.1f, 2.1f}) {
                Vector3 top = Vector3(arm * glm::vec4(x, h - 0.1f, 0.0f, 1.0f));
                // Bypasses part, which would turn the cable by l.yaw although to is already in the
                // track's axes. The far end meets the next cross-arm when that tower has the same
                // size and yaw.
                into.Add(unitBox_, Pose(top + to * 0.5f, {pitch, yaw, 0}, {0.07f, 0.07f, length}),
                         Shade(steel, 0.6f));
            }
            break;
        }
        case LandmarkKind::Cabin: {
            float s = l.size;
            Color roof = palette_.snowCaps ? palette_.snow : palette_.finish;
            part(unitBox_, {0, 1.6f * s, 0}, {0, 0, 0}, {5.0f * s, 3.2f * s, 4.0f * s}, wood);
            // The slabs cross at the ridge: with s = 1, the right one falls from about y = 4.65
            // near x = 0 to y = 2.85 at x = 2.73, past the wall at 2.5.
            for (float side : {-1.0f, 1.0f})
                part(unitBox_, {side * 1.35f * s, 3.75f * s, 0}, {0, 0, side * -33.0f},
                     {3.3f * s, 0.3f * s, 4.6f * s}, roof);
            part(unitBox_, {1.4f * s, 4.2f * s, 0.9f * s}, {0, 0, 0},
                 {0.5f * s, 1.4f * s, 0.5f * s}, Shade(palette_.rock, 0.8f));
            Color window = palette_.lamps ? palette_.lampLight : Shade(palette_.cliff, 0.6f);
            part(unitBox_, {0, 1.8f * s, -2.02f * s}, {0, 0, 0}, {1.4f * s, 1.0f * s, 0.1f},
                 window);
            break;
        }
        case LandmarkKind::Bridge: {
            float span = l.size, deck = 9.0f;
            part(unitBox_, {0, deck, 0}, {0, 0, 0}, {span, 0.6f, 3.2f}, wood);
            for (float z : {-1.5f, 1.5f})
                part(unitBox_, {0, deck + 0.7f, z}, {0, 0, 0}, {span, 0.15f, 0.12f},
                     Shade(wood, 0.7f));
            // Posts stand 1 in from the ends, at -11 and 11 for a span of 24. They run from -4 up
            // to the deck at 9, to reach ground that falls away.
            for (float x : {-0.5f * span + 1.0f, 0.5f * span - 1.0f})
                part(unitBox_, {x, deck * 0.5f - 2.0f, 0}, {0, 0, 0}, {1.0f, deck + 4.0f, 1.6f},
                     Shade(wood, 0.85f));
            break;
        }
        case LandmarkKind::Outcrop: {
            float s = l.size;
            auto stone = [&](int v) -> const Mesh& {
                return rocks_[static_cast<std::size_t>(v % kRockVariants)];
            };
            // Successive variants keep the three stones different: variant 3 takes stones 3, 0 and
            // 1. Here s acts as a radius, not as the full extent that AddDanger halves.
            part(stone(l.variant), {0, s * 0.2f, 0}, {0, 0, 0}, {s, s * 0.75f, s * 1.1f},
                 palette_.rock);
            part(stone(l.variant + 1), {s * 0.8f, s * 0.05f, s * 0.5f}, {0, 50, 0},
                 {s * 0.55f, s * 0.45f, s * 0.6f}, Shade(palette_.rock, 0.85f));
            part(stone(l.variant + 2), {-s * 0.7f, 0, -s * 0.4f}, {0, 120, 0},
                 {s * 0.4f, s * 0.35f, s * 0.45f}, Shade(palette_.cliff, 1.1f));
            break;
        }
    }
}

}  // namespace fw::content
