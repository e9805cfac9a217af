/*
 * Turns shape parameters into triangle meshes and merges finished meshes into one. Each primitive
 * first passes its sizes and counts through CheckSize and CheckCount, then gathers vertices and
 * indices in a Geometry, and ends in Finish, which moves those arrays into a Mesh and applies the
 * shading. Cylinder, Cone, UvSphere and Capsule just describe a profile and let Lathe revolve it,
 * while Box, Icosphere, Torus and Ramp lay out their own faces. The primitives share no state
 * between calls; merging does, since Add appends to merged_ until Build hands the result over and
 * empties it.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "platform/log.h"

namespace fw::render {
namespace {

constexpr float kTau = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;
// Beyond this a primitive is a mistake, not a low-poly prop; the cap keeps a typo from
// allocating gigabytes.
constexpr int kMaxSegments = 1024;
// Each level multiplies the 20 starting faces by four, so seven levels already give 20 * 4^7 =
// 327,680 triangles, and flat shading then gives each of them three vertices.
constexpr int kMaxIcosphereSubdivisions = 7;

// Clamps value into least..most and logs when it had to, so a bad count still yields a mesh. A
// cylinder asked for with 2 segments is built with 3.
int CheckCount(const char* shape, const char* what, int value, int least, int most) {
    if (value < least) {
        engine::Log::Warning("MeshBuilder::{}: {} {} raised to {}", shape, what, value, least);
        return least;
    }
    if (value > most) {
        engine::Log::Warning("MeshBuilder::{}: {} {} lowered to {}", shape, what, value, most);
        return most;
    }
    return value;
}

float CheckSize(const char* shape, const char* what, float value) {
    // This test has to come before the sign test: NaN compares false with everything and would
    // pass through it unnoticed.
    if (!std::isfinite(value)) {
        engine::Log::Warning("MeshBuilder::{}: {} is not finite; 1 used", shape, what);
        return 1.0f;
    }
    if (value < 0.0f) {
        engine::Log::Warning("MeshBuilder::{}: {} {} is negative; {} used", shape, what, value,
                             -value);
        return -value;
    }
    // Zero is let through, so callers that divide by a size or normalise with it must handle zero
    // themselves, as Cone and Capsule do.
    return value;
}

// Indexed geometry with smooth normals where the surface is smooth; the finishing step turns it
// into the requested shading.
struct Geometry {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    // Appends to the three vertex arrays in step, which keeps them equally long as Finish needs,
    // and returns the new vertex's index for use in Triangle and Quad.
    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back(uv);
        return static_cast<std::uint32_t>(positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices.insert(indices.end(), {a, b, c});
    }
    // a, b, c, d in order around the quad with cross(b - a, c - a) pointing out.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        // The quad is split along the a-c diagonal; both halves keep the order of the corners, so
        // they face the same way.
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat convex polygon, turned so its normal points away from interior.
    void ConvexFace(std::span<const glm::vec3> corners, glm::vec3 interior) {
        glm::vec3 centre(0.0f);
        for (glm::vec3 c : corners) centre += c;
        centre /= static_cast<float>(corners.size());
        // The normal comes from the first three corners alone, so they must not lie on one line:
        // the cross product would be zero and could not be normalised.
        glm::vec3 n = glm::normalize(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
        bool reverse = glm::dot(n, centre - interior) < 0.0f;
        if (reverse) n = -n;
        // Planar uvs on the face's own axes.
        glm::vec3 u = glm::normalize(corners[1] - corners[0]);
        // u runs along the first edge and v is at right angles to it within the face. The uvs are
        // therefore distances in mesh units from the first corner, not a 0 to 1 range: a 2 by 3
        // rectangle gets uvs up to (2, 3).
        glm::vec3 v = glm::cross(n, u);
        std::vector<std::uint32_t> ids;
        for (glm::vec3 c : corners) {
            glm::vec3 d = c - corners[0];
            ids.push_back(Vertex(c, n, {glm::dot(d, u), glm::dot(d, v)}));
        }
        // A fan around the first corner: four corners give (0, 1, 2) and (0, 2, 3). When the
        // normal was flipped, the last two indices swap as well, so that winding and normal still
        // agree.
        for (std::size_t k = 1; k + 1 < ids.size(); ++k) {
            if (reverse) {
                Triangle(ids[0], ids[k + 1], ids[k]);
            } else {
                Triangle(ids[0], ids[k], ids[k + 1]);
            }
        }
    }
};

// The order matters. The vertices go in first because the mesh checks attribute lengths and
// triangle indices against them, and SetColor needs them to know how many colours to fill in. Flat
// shading comes last, as it splits the triangles that are already in place.
Mesh Finish(Geometry&& g, const PrimitiveOptions& options, const char* name) {
    Mesh mesh;
    mesh.SetName(name);
    mesh.SetVertices(std::move(g.positions));
    mesh.SetNormals(std::move(g.normals));
    mesh.SetUv(std::move(g.uvs));
    mesh.SetTriangles(std::move(g.indices));
    mesh.SetColor(options.color);
    if (options.shading == Shading::Flat) mesh.RecalculateFlatNormals();
    return mesh;
}

// A point of a profile revolved around the y axis: a ring of vertices, or a pole when its
// radius is zero. The normal is given in the profile's (radial, y) plane.
struct ProfilePoint {
    // Zero or less makes Lathe treat the point as a pole, so a profile must give exactly zero
    // where the surface should close.
    float radius;
    float y;
    glm::vec2 normal;
    float v;
};

// Revolves a profile listed from top to bottom. Consecutive points at the same place are a
// crease (the normal changes) and get no band between them.
Geometry Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    Geometry g;
    std::vector<std::vector<std::uint32_t>> rings;
    for (const ProfilePoint& p : profile) {
        std::vector<std::uint32_t> ring;
        bool pole = p.radius <= 0.0f;
        // A pole has one vertex per segment so each fan triangle gets its own uv and normal.
        int count = pole ? segments : segments + 1;
        for (int i = 0; i < count; ++i) {
            // A ring's extra vertex repeats the first position with t = 1, so the texture does not
            // run backwards across the seam. Poles sit at the middle of their segment: with 4
            // segments a ring has t = 0, 0.25, 0.5, 0.75, 1 and a pole has 0.125, 0.375, 0.625,
            // 0.875.
            float t = (static_cast<float>(i) + (pole ? 0.5f : 0.0f)) / static_cast<float>(segments);
            float angle = kTau * t;
            float c = std::cos(angle), s = std::sin(angle);
            glm::vec3 pos{p.radius * c, p.y, p.radius * s};
            glm::vec3 n{p.normal.x * c, p.normal.y, p.normal.x * s};
            ring.push_back(g.Vertex(pos, glm::normalize(n), {t, p.v}));
        }
        // Every profile point stores a ring, even at a crease, so rings[k] always belongs to
        // profile[k].
        rings.push_back(std::move(ring));
    }
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const ProfilePoint& upper = profile[k];
        const ProfilePoint& lower = profile[k + 1];
        // Exact comparison is enough here because the profiles write both points of a crease from
        // the same values.
        if (upper.radius == lower.radius && upper.y == lower.y) continue;
        bool upperPole = upper.radius <= 0.0f;
        bool lowerPole = lower.radius <= 0.0f;
        // Two poles in a row would span only a line, and triangles between them would have no
        // area.
        if (upperPole && lowerPole) continue;
        const auto& u = rings[k];
        const auto& l = rings[k + 1];
        // Going from lower to upper and then on to the next segment winds outwards only because
        // the profile runs from top to bottom; a profile listed upwards would turn the surface
        // inside out. Poles are indexed with i alone, as they have no vertex at segments.
        for (int i = 0; i < segments; ++i) {
            if (upperPole) {
                g.Triangle(l[i], u[i], l[i + 1]);
            } else if (lowerPole) {
                g.Triangle(l[i], u[i], u[i + 1]);
            } else {
                g.Quad(l[i], u[i], u[i + 1], l[i + 1]);
            }
        }
    }
    return g;
}

}  // namespace

Mesh MeshBuilder::Box(glm::vec3 size, const PrimitiveOptions& options) {
    glm::vec3 h{CheckSize("Box", "width", size.x) * 0.5f, CheckSize("Box", "height", size.y) * 0.5f,
                CheckSize("Box", "depth", size.z) * 0.5f};
    Geometry g;
    // Each face as its normal and two in-face axes with u x v = normal, so the corner order
    // below winds outwards.
    const std::array<std::array<glm::vec3, 3>, 6> faces{{
        {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        {{{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}},
        {{{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}},
        {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}},
        {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}},
        {{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}},
    }};
    for (const auto& [n, u, v] : faces) {
        // Multiplying by the half sizes keeps just the axis each vector points along. For size (2,
        // 4, 6) the +x face has c = (1, 0, 0), du = (0, 2, 0) and dv = (0, 0, 3), so its first
        // corner is (1, -2, -3).
        glm::vec3 c = n * h, du = u * h, dv = v * h;
        std::uint32_t a = g.Vertex(c - du - dv, n, {0, 0});
        std::uint32_t b = g.Vertex(c + du - dv, n, {1, 0});
        std::uint32_t cc = g.Vertex(c + du + dv, n, {1, 1});
        std::uint32_t d = g.Vertex(c - du + dv, n, {0, 1});
        g.Quad(a, b, cc, d);
    }
    return Finish(std::move(g), options, "Box");
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, bool caps,
                           const PrimitiveOptions& options) {
    float r = CheckSize("Cylinder", "radius", radius);
    float h = CheckSize("Cylinder", "height", height) * 0.5f;
    int s = CheckCount("Cylinder", "segments", segments, 3, kMaxSegments);
    std::vector<ProfilePoint> profile;
    // The rim is listed twice, once with the cap's upward normal and once with the side's outward
    // one, which keeps the edge sharp under smooth shading. Without caps only the two side rings
    // remain and the tube is open.
    if (caps) profile.push_back({0.0f, h, {0, 1}, 1.0f});
    if (caps) profile.push_back({r, h, {0, 1}, 1.0f});
    profile.push_back({r, h, {1, 0}, 1.0f});
    profile.push_back({r, -h, {1, 0}, 0.0f});
    if (caps) profile.push_back({r, -h, {0, -1}, 0.0f});
    if (caps) profile.push_back({0.0f, -h, {0, -1}, 0.0f});
    return Finish(Lathe(profile, s), options, "Cylinder");
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, bool cap,
                       const PrimitiveOptions& options) {
    float r = CheckSize("Cone", "radius", radius);
    float h = CheckSize("Cone", "height", height);
    int s = CheckCount("Cone", "segments", segments, 3, kMaxSegments);
    // The side normal leans up by the cone's half-angle.
    glm::vec2 side =
        glm::length(glm::vec2(h, r)) > 0.0f ? glm::normalize(glm::vec2(h, r)) : glm::vec2(0, 1);
    std::vector<ProfilePoint> profile{{0.0f, h * 0.5f, side, 1.0f}, {r, -h * 0.5f, side, 0.0f}};
    if (cap) {
        profile.push_back({r, -h * 0.5f, {0, -1}, 0.0f});
        profile.push_back({0.0f, -h * 0.5f, {0, -1}, 0.0f});
    }
    return Finish(Lathe(profile, s), options, "Cone");
}

Mesh MeshBuilder::UvSphere(float radius, int longitudeSegments, int latitudeSegments,
                           const PrimitiveOptions& options) {
    float r = CheckSize("UvSphere", "radius", radius);
    int s = CheckCount("UvSphere", "longitude segments", longitudeSegments, 3, kMaxSegments);
    int t = CheckCount("UvSphere", "latitude segments", latitudeSegments, 2, kMaxSegments);
    std::vector<ProfilePoint> profile;
    for (int j = 0; j <= t; ++j) {
        float phi = kPi * static_cast<float>(j) / static_cast<float>(t);
        // The ends are set to zero outright because the sine of a rounded pi need not be exactly
        // zero, and Lathe would then build a tiny ring instead of a pole.
        float ringRadius = (j == 0 || j == t) ? 0.0f : std::sin(phi);
        float y = std::cos(phi);
        profile.push_back(
            {r * ringRadius, r * y, {ringRadius, y}, 1.0f - static_cast<float>(j) / t});
    }
    return Finish(Lathe(profile, s), options, "UvSphere");
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int hemisphereRings,
                          const PrimitiveOptions& options) {
    float r = CheckSize("Capsule", "radius", radius);
    float h = CheckSize("Capsule", "height", height);
    if (h < 2.0f * r) {
        engine::Log::Warning(
            "MeshBuilder::Capsule: height {} is below twice the radius {}; {} used", h, r,
            2.0f * r);
        h = 2.0f * r;
    }
    int s = CheckCount("Capsule", "segments", segments, 3, kMaxSegments);
    int rings = CheckCount("Capsule", "hemisphere rings", hemisphereRings, 1, kMaxSegments);
    // Cannot be negative, since the height was raised to at least 2 * r above. Radius 0.5 and
    // height 2 give 0.5, so the straight part runs from y = -0.5 to 0.5.
    float half = h * 0.5f - r;  // half the straight part
    std::vector<ProfilePoint> profile;
    // Adds ring k of a sphere whose rings count from the top pole at 0 through the equator at
    // rings to the bottom pole at 2 * rings, shifted up by offset. v follows the height over the
    // whole capsule, from 1 at the top to 0 at the bottom.
    auto add = [&](int k, float offset) {
        float phi = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(rings);
        bool pole = k == 0 || k == 2 * rings;
        float ringRadius = pole ? 0.0f : std::sin(phi);
        float y = std::cos(phi);
        float py = offset + r * y;
        profile.push_back({r * ringRadius, py, {ringRadius, y}, h > 0.0f ? py / h + 0.5f : 0.5f});
    };
    for (int k = 0; k <= rings; ++k) add(k, half);
    // Without a straight part the two equators coincide and the second is left out.
    for (int k = half > 0.0f ? rings : rings + 1; k <= 2 * rings; ++k) add(k, -half);
    return Finish(Lathe(profile, s), options, "Capsule");
}

Mesh MeshBuilder::Icosphere(float radius, int subdivisions, const PrimitiveOptions& options) {
    float r = CheckSize("Icosphere", "radius", radius);
    int levels =
        CheckCount("Icosphere", "subdivisions", subdivisions, 0, kMaxIcosphereSubdivisions);
    const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> points{{-1, phi, 0}, {1, phi, 0}, {-1, -phi, 0}, {1, -phi, 0},
                                  {0, -1, phi}, {0, 1, phi}, {0, -1, -phi}, {0, 1, -phi},
                                  {phi, 0, -1}, {phi, 0, 1}, {-phi, 0, -1}, {-phi, 0, 1}};
    // Puts the twelve corners on the unit sphere, so that each point can later serve as its own
    // normal and be scaled by r.
    for (auto& p : points) p = glm::normalize(p);
    std::vector<std::array<std::uint32_t, 3>> faces{
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int level = 0; level < levels; ++level) {
        // Neighbouring faces share an edge but walk it in opposite directions; the key is sorted
        // so both find the same midpoint. Without this the points would be duplicated: one level
        // takes 12 points to 42, one for each of the 30 edges. The map starts afresh each level
        // because the edges are new.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> midpoints;
        auto midpoint = [&](std::uint32_t a, std::uint32_t b) {
            auto key = std::minmax(a, b);
            auto found = midpoints.find(key);
            if (found != midpoints.end()) return found->second;
            points.push_back(glm::normalize(points[a] + points[b]));
            auto index = static_cast<std::uint32_t>(points.size() - 1);
            midpoints.emplace(key, index);
            return index;
        };
        std::vector<std::array<std::uint32_t, 3>> next;
        next.reserve(faces.size() * 4);
        for (const auto& [a, b, c] : faces) {
            std::uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, all in the winding of the face they
            // replace.
            next.push_back({a, ab, ca});
            next.push_back({b, bc, ab});
            next.push_back({c, ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
    Geometry g;
    for (const glm::vec3& p : points) {
        glm::vec2 uv{0.5f + std::atan2(p.z, p.x) / kTau,
                     0.5f + std::asin(std::clamp(p.y, -1.0f, 1.0f)) / kPi};
        g.Vertex(p * r, p, uv);
    }
    // The corners are taken by value, so the swap below changes this copy and leaves faces alone.
    for (auto [a, b, c] : faces) {
        // Each face is turned to face away from the centre, whatever the table's winding.
        glm::vec3 n = glm::cross(points[b] - points[a], points[c] - points[a]);
        if (glm::dot(n, points[a] + points[b] + points[c]) < 0.0f) std::swap(b, c);
        g.Triangle(a, b, c);
    }
    return Finish(std::move(g), options, "Icosphere");
}

Mesh MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments,
                        const PrimitiveOptions& options) {
    float big = CheckSize("Torus", "major radius", majorRadius);
    float small = CheckSize("Torus", "minor radius", minorRadius);
    int ms = CheckCount("Torus", "major segments", majorSegments, 3, kMaxSegments);
    int ns = CheckCount("Torus", "minor segments", minorSegments, 3, kMaxSegments);
    Geometry g;
    // Both loops run one step past the segment count, repeating the first ring and the first point
    // of each ring with u or v at 1, so the texture closes without running backwards.
    for (int i = 0; i <= ms; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(ms);
        float theta = kTau * u;
        glm::vec3 radial{std::cos(theta), 0.0f, std::sin(theta)};
        for (int j = 0; j <= ns; ++j) {
            float v = static_cast<float>(j) / static_cast<float>(ns);
            float phi = kTau * v;
            glm::vec3 n = std::cos(phi) * radial + std::sin(phi) * glm::vec3(0, 1, 0);
            g.Vertex(radial * big + n * small, n, {u, v});
        }
    }
    // Matches the order in which the vertices were added, ns + 1 to a ring: with ns = 8, point (2,
    // 3) is 2 * 9 + 3 = 21.
    auto id = [ns](int i, int j) { return static_cast<std::uint32_t>(i * (ns + 1) + j); };
    for (int i = 0; i < ms; ++i) {
        for (int j = 0; j < ns; ++j) g.Quad(id(i, j), id(i, j + 1), id(i + 1, j + 1), id(i + 1, j));
    }
    return Finish(std::move(g), options, "Torus");
}

Mesh MeshBuilder::Ramp(float width, float length, float lowHeight, float highHeight,
                       const PrimitiveOptions& options) {
    float w = CheckSize("Ramp", "width", width) * 0.5f;
    float l = CheckSize("Ramp", "length", length) * 0.5f;
    float lo = CheckSize("Ramp", "low height", lowHeight);
    float hi = CheckSize("Ramp", "high height", highHeight);
    glm::vec3 b0{-w, 0, -l}, b1{w, 0, -l}, b2{w, 0, l}, b3{-w, 0, l};
    glm::vec3 t0{-w, lo, -l}, t1{w, lo, -l}, t2{w, hi, l}, t3{-w, hi, l};
    // The average of the eight corners lies within the solid, which lets ConvexFace find each
    // face's outer side; the corner lists below need only go around the face, in either direction.
    glm::vec3 interior = (b0 + b1 + b2 + b3 + t0 + t1 + t2 + t3) / 8.0f;
    Geometry g;
    auto face = [&](std::initializer_list<glm::vec3> corners) {
        std::vector<glm::vec3> c(corners);
        g.ConvexFace(c, interior);
    };
    face({b0, b1, b2, b3});  // bottom
    face({t0, t1, t2, t3});  // sloped top
    face({b3, b2, t2, t3});  // high end
    // With a low height of 0, t0 and t1 coincide with b0 and b1. The low end then has no area and
    // no normal to compute, so it is left out and the sides become triangles.
    if (lo > 0.0f) {
        face({b0, b1, t1, t0});  // low end
        face({b0, b3, t3, t0});  // sides
        face({b1, b2, t2, t1});
    } else {
        face({b0, b3, t3});
        face({b1, b2, t2});
    }
    // Every edge of a ramp is a crease, so each face has its own vertices in either shading.
    return Finish(std::move(g), options, "Ramp");
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const glm::mat4& transform,
                              const std::optional<Color>& color) {
    merged_.Append(part, transform, color);
    return *this;
}

Mesh MeshBuilder::Build() {
    // A copy holds exactly its vertices: the room the merge grew into is not kept for the
    // mesh's lifetime.
    Mesh out(merged_);
    // Starting from a new mesh lets the same builder be used again without the next parts landing
    // on top of the ones already handed over.
    merged_ = Mesh();
    return out;
}

// Parts are appended in the order given, and one without a mesh does not stop the rest. With no
// usable parts the result is an empty mesh.
Mesh MeshBuilder::Merge(std::span<const MeshPart> parts) {
    MeshBuilder builder;
    for (const MeshPart& part : parts) {
        if (part.mesh == nullptr) {
            engine::Log::Warning("MeshBuilder::Merge: a part without a mesh was skipped");
            continue;
        }
        builder.Add(*part.mesh, part.transform, part.color);
    }
    return builder.Build();
}

}  // namespace fw::render
