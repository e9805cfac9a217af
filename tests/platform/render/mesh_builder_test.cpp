/*
 * Checks generated meshes by their geometry: triangle and vertex counts, bounds, winding, normals,
 * colours and closedness. Small helpers turn the index list into corners, face normals and
 * volumes, and the tests compare these with numbers worked out by hand. The primitives run through
 * one table in both shadings. Terrain tests map each vertex back to the grid sample it stands on,
 * which also checks levels of detail, skirts and chunks. The merge tests follow each part into the
 * joined mesh. One terrain test changes the process-wide worker limit and has to set it back
 * before its checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/parallel_work.h"
#include "platform/render/mesh_builder.h"
#include "testkit/engine_fixture.h"

namespace fw::render {
namespace {

constexpr float kPi = 3.14159265358979f;

// The index list is flat, three entries to a triangle, so corner k of triangle t is entry 3 * t +
// k. For triangle 2, corner 1 that is entry 7.
glm::vec3 Corner(const Mesh& m, std::size_t t, int k) {
    return m.Vertices()[m.Triangles()[3 * t + k]];
}

// Left unnormalised on purpose: the direction shows the winding, and the length is twice the area,
// so a collapsed triangle shows as a length near zero.
glm::vec3 FaceCross(const Mesh& m, std::size_t t) {
    return glm::cross(Corner(m, t, 1) - Corner(m, t, 0), Corner(m, t, 2) - Corner(m, t, 0));
}

glm::vec3 FaceCentre(const Mesh& m, std::size_t t) {
    return (Corner(m, t, 0) + Corner(m, t, 1) + Corner(m, t, 2)) / 3.0f;
}

// Positions rounded so vertices split for shading meet again.
std::tuple<long, long, long> Key(glm::vec3 p) {
    // Rounds to steps of 0.0001, so 0.5 becomes 5000. Integers compare exactly, which lets corners
    // that differ only by float rounding serve as equal map keys.
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

// Closed and consistently wound: every edge between two distinct places is walked exactly once
// in each direction. Edges of zero length (a pole's fan) don't count.
::testing::AssertionResult IsWatertight(const Mesh& m) {
    // Edges are keyed by place and not by vertex index. A flat shaded mesh shares no vertices, so
    // by index each of its edges would look open.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
    for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
        for (int k = 0; k < 3; ++k) {
            auto a = Key(Corner(m, t, k)), b = Key(Corner(m, t, (k + 1) % 3));
            if (a != b) ++edges[{a, b}];
        }
    }
    for (const auto& [edge, count] : edges) {
        // Looked up with find, because operator[] would insert a zero entry for a missing reverse
        // edge into the map being walked.
        auto reverse = edges.find({edge.second, edge.first});
        int back = reverse == edges.end() ? 0 : reverse->second;
        // A hole leaves an edge with 1 forward and 0 back; a triangle wound the wrong way walks an
        // edge twice in the same direction.
        if (count != 1 || back != 1) {
            return ::testing::AssertionFailure()
                   << "edge walked " << count << " times forward and " << back << " times back";
        }
    }
    return ::testing::AssertionSuccess();
}

// Divergence theorem: positive for a closed mesh wound outwards.
float SignedVolume(const Mesh& m) {
    // Adds up the signed tetrahedra between the origin and each triangle. For a closed mesh the
    // parts outside it cancel, so the origin need not lie inside; for an open one the sum depends
    // on where the mesh stands.
    float v = 0.0f;
    for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
        v += glm::dot(Corner(m, t, 0), glm::cross(Corner(m, t, 1), Corner(m, t, 2))) / 6.0f;
    }
    return v;
}

// Where "outwards" is measured from for a face: the centre for convex shapes, the nearest point
// of the core ring for a torus.
using InsideOf = std::function<glm::vec3(glm::vec3)>;
glm::vec3 Origin(glm::vec3) {
    return glm::vec3(0.0f);
}

// One row of the table. The vertex count applies to smooth shading only, since flat shading
// follows from the triangles, and an open shape skips the edge and volume checks.
struct PrimitiveCase {
    std::string name;
    std::function<Mesh(const PrimitiveOptions&)> make;
    std::size_t triangles;
    std::size_t smoothVertices;
    bool closed;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
    float volume;  // exact for polyhedra; 0 means only "positive" is checked
    InsideOf inside = Origin;
};

// The base is made of `sides` triangles of area r² · sin(2π / sides) / 2. Eight sides with r = 1
// and h = 2 give 4 · 0.7071 · 2 = 5.657, less than the 6.283 of a true cylinder.
float PrismVolume(int sides, float r, float h) {
    return 0.5f * sides * r * r * std::sin(2 * kPi / sides) * h;
}

// The 2 is the ring radius of the torus in the table and must change with it. Faces on the inner
// side look towards the axis, so measured from the centre they would seem to face inwards. A point
// on the axis has no direction to normalise and is returned as it is.
glm::vec3 TorusCore(glm::vec3 p) {
    glm::vec3 flat{p.x, 0, p.z};
    return glm::length(flat) > 0 ? glm::normalize(flat) * 2.0f : flat;
}

// Ramps stand on the ground, so their middle is above the origin.
glm::vec3 RampInside(glm::vec3) {
    // Both ramps are at least 0.5 high at their middle, so 0.25 lies inside. A point at height 0
    // would lie in the plane of the bottom faces and make their dot product zero, which fails the
    // check.
    return {0, 0.25f, 0};
}

// GoogleTest finds this by argument lookup and prints the name in failures instead of the bytes of
// the struct.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
    *os << c.name;
}

// Counts follow from the shape. An 8-sided cylinder has 16 side triangles and two caps of 8, so
// 32; the sphere of 8 by 6 has two pole fans of 8 and four bands of 16, so 80. Each icosphere
// subdivision multiplies 20 by 4. A capsule as high as its diameter loses its straight band, 16
// triangles. The wedge starts at height 0 and so has no front wall. Ramp volumes are width ·
// length · mean height: 2 · 4 · 0.5 = 4 for the wedge.
std::vector<PrimitiveCase> PrimitiveCases() {
    return {
        {"Box",
         [](auto& o) {
             // Sizes are full extents, so the corners lie at half of them. Six faces of four
             // vertices make 24, because faces cannot share a corner whose normals differ.
             return MeshBuilder::Box({2, 4, 6}, o);
         },
         12,
         24,
         true,
         {-1, -2, -3},
         {1, 2, 3},
         48.0f},
        {"Cylinder",
         [](auto& o) { return MeshBuilder::Cylinder(1, 2, 8, true, o); },
         32,
         52,
         true,
         {-1, -1, -1},
         {1, 1, 1},
         PrismVolume(8, 1, 2)},
        {"OpenCylinder",
         [](auto& o) { return MeshBuilder::Cylinder(1, 2, 8, false, o); },
         16,
         18,
         false,
         {-1, -1, -1},
         {1, 1, 1},
         0},
        {"Cone",
         [](auto& o) { return MeshBuilder::Cone(1, 2, 6, true, o); },
         12,
         26,
         true,
         {-1, -1, -std::sin(kPi / 3)},
         {1, 1, std::sin(kPi / 3)},
         PrismVolume(6, 1, 2) / 3},
        {"UvSphere",
         [](auto& o) { return MeshBuilder::UvSphere(1, 8, 6, o); },
         80,
         61,
         true,
         {-1, -1, -1},
         {1, 1, 1},
         0},
        {"Icosahedron", [](auto& o) { return MeshBuilder::Icosphere(1, 0, o); }, 20, 12, true,
         glm::vec3(-0.8507f), glm::vec3(0.8507f), 0},
        {"Icosphere2", [](auto& o) { return MeshBuilder::Icosphere(1.5f, 2, o); }, 320, 162, true,
         glm::vec3(-1.5f), glm::vec3(1.5f), 0},
        {"Capsule",
         [](auto& o) { return MeshBuilder::Capsule(0.5f, 2, 8, 3, o); },
         96,
         70,
         true,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         0},
        {"CapsuleWithoutStraightPart",
         [](auto& o) { return MeshBuilder::Capsule(0.5f, 1, 8, 3, o); }, 80, 61, true,
         glm::vec3(-0.5f), glm::vec3(0.5f), 0},
        {"Torus",
         [](auto& o) { return MeshBuilder::Torus(2, 0.5f, 12, 8, o); },
         192,
         117,
         true,
         {-2.5f, -0.5f, -2.5f},
         {2.5f, 0.5f, 2.5f},
         0,
         TorusCore},
        {"Wedge",
         [](auto& o) { return MeshBuilder::Ramp(2, 4, 0, 1, o); },
         8,
         18,
         true,
         {-1, 0, -2},
         {1, 1, 2},
         4.0f,
         RampInside},
        {"Ramp",
         [](auto& o) { return MeshBuilder::Ramp(2, 4, 0.5f, 1.5f, o); },
         12,
         24,
         true,
         {-1, 0, -2},
         {1, 1.5f, 2},
         8.0f,
         RampInside},
    };
}

class Primitive : public ::testing::TestWithParam<std::tuple<PrimitiveCase, Shading>> {};

TEST_P(Primitive, HasItsCountsBoundsAndOutwardNormals) {
    const auto& [c, shading] = GetParam();
    PrimitiveOptions options;
    options.shading = shading;
    options.color = {0.2f, 0.4f, 0.6f, 1.0f};
    Mesh m = c.make(options);

    EXPECT_EQ(m.TriangleCount(), c.triangles);
    // Flat shading gives each triangle three vertices of its own: the box has 36 flat and 24
    // smooth.
    EXPECT_EQ(m.VertexCount(), shading == Shading::Flat ? 3 * c.triangles : c.smoothVertices);
    // Fatal, as the loops below index the normals by vertex and would read past the end of a
    // shorter array.
    ASSERT_EQ(m.Normals().size(), m.VertexCount());
    ASSERT_EQ(m.Colors().size(), m.VertexCount());
    ASSERT_EQ(m.Uv().size(), m.VertexCount());
    for (const Color& col : m.Colors()) ASSERT_EQ(col, options.color);

    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(m.Bounds().min[axis], c.boundsMin[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(m.Bounds().max[axis], c.boundsMax[axis], 1e-4f) << "axis " << axis;
    }

    for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
        glm::vec3 cross = FaceCross(m, t);
        // Has to come before normalize, which turns a zero vector into NaN.
        ASSERT_GT(glm::length(cross), 1e-7f) << "degenerate triangle " << t;
        glm::vec3 n = glm::normalize(cross);
        glm::vec3 centre = FaceCentre(m, t);
        // The face normal must point the same way as the line from the inside point to the face.
        EXPECT_GT(glm::dot(n, centre - c.inside(centre)), 0.0f)
            << "triangle " << t << " faces inwards";
        for (int k = 0; k < 3; ++k) {
            glm::vec3 vn = m.Normals()[m.Triangles()[3 * t + k]];
            EXPECT_NEAR(glm::length(vn), 1.0f, 1e-4f);
            // A flat vertex carries exactly its face's normal. A smooth one may lean towards
            // neighbouring faces, so it only has to stay on the outer side.
            if (shading == Shading::Flat) {
                EXPECT_NEAR(glm::dot(vn, n), 1.0f, 1e-5f) << "triangle " << t;
            } else {
                EXPECT_GT(glm::dot(vn, n), 0.0f) << "triangle " << t;
            }
        }
    }

    if (c.closed) {
        EXPECT_TRUE(IsWatertight(m));
        float volume = SignedVolume(m);
        EXPECT_GT(volume, 0.0f);
        // Round shapes have 0 here and are only checked for a positive volume. The tolerance is
        // relative, 0.0048 for the box of 48.
        if (c.volume > 0) {
            EXPECT_NEAR(volume, c.volume, c.volume * 1e-4f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(MeshBuilder, Primitive,
                         ::testing::Combine(::testing::ValuesIn(PrimitiveCases()),
                                            ::testing::Values(Shading::Flat, Shading::Smooth)),
                         [](const auto& info) {
                             // Names such as "BoxFlat" are built from the row. GoogleTest needs
                             // them unique and without spaces or punctuation, so a new row must
                             // keep to that.
                             return std::get<0>(info.param).name +
                                    (std::get<1>(info.param) == Shading::Flat ? "Flat" : "Smooth");
                         });

// Both spheres have radius 2 and are centred on the origin, so position / 2 is the exact unit
// normal at each vertex.
TEST(MeshBuilderPrimitives, SmoothRoundShapesHaveNormalsAlongTheirRadius) {
    PrimitiveOptions smooth{Shading::Smooth};
    for (const Mesh& m :
         {MeshBuilder::UvSphere(2, 10, 7, smooth), MeshBuilder::Icosphere(2, 2, smooth)}) {
        for (std::size_t i = 0; i < m.VertexCount(); ++i) {
            EXPECT_NEAR(glm::length(m.Vertices()[i]), 2.0f, 1e-4f);
            EXPECT_NEAR(glm::dot(m.Normals()[i], m.Vertices()[i] / 2.0f), 1.0f, 1e-4f);
        }
    }
}

// A radius of -1 is taken as 1 and one segment becomes three: 6 side and 6 cap triangles. The
// subdivision stops at 7, as 4^7 = 16384, and a capsule of radius 1 grows from height 0.5 to 2.
TEST(MeshBuilderPrimitives, UnusableSizesAndCountsAreCorrectedAndLogged) {
    fw::testing::LogCapture log;
    Mesh cylinder = MeshBuilder::Cylinder(-1, 2, 1);
    Mesh sphere = MeshBuilder::Icosphere(1, 99);
    Mesh capsule = MeshBuilder::Capsule(1, 0.5f, 8, 2);

    EXPECT_EQ(cylinder.TriangleCount(), 12u) << "three segments is the least cylinder";
    EXPECT_NEAR(cylinder.Bounds().max.x, 1.0f, 1e-5f);
    EXPECT_EQ(sphere.TriangleCount(), 20u * 16384u) << "subdivision is capped";
    EXPECT_NEAR(capsule.Bounds().Size().y, 2.0f, 1e-5f) << "a capsule is at least a sphere";
    EXPECT_TRUE(log.Contains("Cylinder"));
    EXPECT_TRUE(log.Contains("Icosphere"));
    EXPECT_TRUE(log.Contains("Capsule"));
}

// --- terrain -----------------------------------------------------------------------------------

float Bumpy(int x, int z) {
    // Not symmetric in x and z, so swapped axes show: (1, 2) gives 1.3 and (2, 1) gives 1.05.
    return 0.5f * x + 0.25f * z * z - 0.1f * x * z;
}

// Takes a plain function pointer, so a lambda passed here must not capture anything.
HeightGrid MakeGrid(int columns, int rows, float (*height)(int, int)) {
    HeightGrid g(columns, rows);
    for (int z = 0; z < rows; ++z) {
        for (int x = 0; x < columns; ++x) g.At(x, z) = height(x, z);
    }
    return g;
}

// Grid sample a terrain vertex stands on; fails the test if it is between samples.
std::pair<int, int> SampleOf(glm::vec3 p, const TerrainOptions& o) {
    // Undoes position = origin + index * cell size; the y of the two-part cell size is the spacing
    // along z. With cells {2, 3} and origin {10, 1, -5}, x = 16 and z = 1 is sample (3, 2).
    float fx = (p.x - o.origin.x) / o.cellSize.x, fz = (p.z - o.origin.z) / o.cellSize.y;
    int x = static_cast<int>(std::lround(fx)), z = static_cast<int>(std::lround(fz));
    // EXPECT and not ASSERT, because a fatal assertion cannot return from a function with a
    // result. The caller goes on with the nearest sample.
    EXPECT_NEAR(fx, x, 1e-4f);
    EXPECT_NEAR(fz, z, 1e-4f);
    return {x, z};
}

TEST(MeshBuilderTerrain, VerticesStandOnTheGridSamples) {
    HeightGrid grid = MakeGrid(5, 4, Bumpy);
    TerrainOptions o;
    o.cellSize = {2, 3};
    o.origin = {10, 1, -5};
    for (Shading shading : {Shading::Smooth, Shading::Flat}) {
        o.shading = shading;
        Mesh m = MeshBuilder::Terrain(grid, o);
        // Five by four samples enclose 4 by 3 cells of two triangles each.
        EXPECT_EQ(m.TriangleCount(), 2u * 4u * 3u);
        std::set<std::pair<int, int>> covered;
        for (const glm::vec3& p : m.Vertices()) {
            auto [x, z] = SampleOf(p, o);
            // Fatal, so that the height lookup below is not made with an index outside the grid.
            ASSERT_TRUE(x >= 0 && x < 5 && z >= 0 && z < 4);
            EXPECT_FLOAT_EQ(p.y, 1.0f + grid.At(x, z)) << "sample " << x << "," << z;
            covered.insert({x, z});
        }
        // Flat shading repeats positions, so distinct samples are counted: all 5 * 4 must be used.
        EXPECT_EQ(covered.size(), 20u);
        if (shading == Shading::Smooth) {
            // Row 2, column 3: x = 10 + 3 * 2 and z = -5 + 2 * 3. Only the smooth mesh has one
            // vertex per sample, so only there does the index tell the place.
            EXPECT_EQ(m.Vertices()[2 * 5 + 3], glm::vec3(16, 1 + Bumpy(3, 2), 1))
                << "row-major layout";
        }
        for (std::size_t t = 0; t < m.TriangleCount(); ++t)
            EXPECT_GT(FaceCross(m, t).y, 0.0f) << "faces up";
        EXPECT_FLOAT_EQ(m.Bounds().min.x, 10.0f);
        EXPECT_FLOAT_EQ(m.Bounds().max.z, 4.0f);
    }
}

TEST(MeshBuilderTerrain, EachLevelOfDetailHalvesTheGrid) {
    // 64 cells halve evenly three times, so each level ends on the last sample without an extra
    // one.
    HeightGrid grid = MakeGrid(65, 65, Bumpy);
    struct Case {
        int lod;
        int samples;
    };
    for (Case c : {Case{0, 65}, Case{1, 33}, Case{2, 17}, Case{3, 9}}) {
        SCOPED_TRACE(c.lod);
        TerrainOptions o;
        o.lod = c.lod;
        o.shading = Shading::Smooth;
        Mesh m = MeshBuilder::Terrain(grid, o);
        EXPECT_EQ(MeshBuilder::LodSampleCount(65, c.lod), c.samples);
        EXPECT_EQ(m.VertexCount(), static_cast<std::size_t>(c.samples * c.samples));
        EXPECT_EQ(m.TriangleCount(),
                  static_cast<std::size_t>(2 * (c.samples - 1) * (c.samples - 1)));
        // Level 3 keeps samples 0, 8, 16 and so on to 64. Their heights are the grid's own, not
        // averages over the samples left out.
        int step = 1 << c.lod;
        for (const glm::vec3& p : m.Vertices()) {
            auto [x, z] = SampleOf(p, o);
            EXPECT_EQ(x % step, 0);
            EXPECT_EQ(z % step, 0);
            EXPECT_FLOAT_EQ(p.y, grid.At(x, z));
        }
        EXPECT_EQ(m.Bounds().max.x, 64.0f) << "the far edge is kept at every level";
    }
}

TEST(MeshBuilderTerrain, CoarseLevelsKeepTheLastSampleOfUnevenGrids) {
    EXPECT_EQ(MeshBuilder::LodSampleCount(10, 1), 6);  // 0 2 4 6 8 9
    EXPECT_EQ(MeshBuilder::LodSampleCount(10, 3), 3);  // 0 8 9
    EXPECT_EQ(MeshBuilder::LodSampleCount(2, 5), 2);
    HeightGrid grid = MakeGrid(10, 7, Bumpy);
    TerrainOptions o;
    o.lod = 1;
    Mesh m = MeshBuilder::Terrain(grid, o);
    // Ten columns keep 0 2 4 6 8 9, which is 5 cells, and seven rows keep 0 2 4 6, which is 3.
    EXPECT_EQ(m.TriangleCount(), 2u * 5u * 3u);
    // Only x and z are under test, so the height is compared with itself.
    EXPECT_EQ(m.Bounds().max, glm::vec3(9, m.Bounds().max.y, 6));
}

float Cliff(int x, int) {
    // Flat up to and including x = 4, then 3 up for each column, a slope of about 71.6 degrees and
    // well past the 30 at which the colour changes.
    return x < 4 ? 0.0f : 3.0f * (x - 4);
}

TEST(MeshBuilderTerrain, ColourCallbackSeesTheSlope) {
    HeightGrid grid = MakeGrid(9, 3, Cliff);
    const Color snow{1, 1, 1, 1}, rock{0.4f, 0.4f, 0.4f, 1};
    TerrainOptions o;
    o.color = [&](const TerrainSample& s) { return s.slope < 30.0f ? snow : rock; };

    o.shading = Shading::Smooth;
    Mesh perVertex = MeshBuilder::Terrain(grid, o);
    for (std::size_t i = 0; i < perVertex.VertexCount(); ++i) {
        float x = perVertex.Vertices()[i].x;
        // Samples 3 and 4, next to the foot of the cliff, are left open: a smooth slope there
        // depends on how the neighbouring ground is weighed in.
        if (x <= 2) {
            EXPECT_EQ(perVertex.Colors()[i], snow) << "flat ground at x " << x;
        }
        if (x >= 5) {
            EXPECT_EQ(perVertex.Colors()[i], rock) << "cliff at x " << x;
        }
    }

    o.shading = Shading::Flat;
    o.coloring = TerrainColoring::PerFace;
    Mesh perFace = MeshBuilder::Terrain(grid, o);
    for (std::size_t t = 0; t < perFace.TriangleCount(); ++t) {
        glm::vec3 n = glm::normalize(FaceCross(perFace, t));
        // The same limit seen through the normal: a slope below 30 degrees means n.y above 0.866.
        // Flat ground has 1, the cliff about 0.316.
        Color expected = n.y > std::cos(30.0f * kPi / 180.0f) ? snow : rock;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(perFace.Colors()[3 * t + k], expected) << "triangle " << t;
    }
}

TEST(MeshBuilderTerrain, SkirtHangsOutwardsFromEveryEdge) {
    HeightGrid grid = MakeGrid(5, 4, Bumpy);
    TerrainOptions o;
    o.skirtDepth = 2.0f;
    Mesh m = MeshBuilder::Terrain(grid, o);
    // The skirt is expected after the surface in the index list, which is what lets the loop below
    // start at this count. The 14 border edges hang two triangles each, 28 in all.
    const std::size_t surface = 2 * 4 * 3;
    const std::size_t skirt = 2 * (2 * 4 + 2 * 3);
    ASSERT_EQ(m.TriangleCount(), surface + skirt);
    float lowest = 1e9f;
    for (float h : grid.heights) lowest = std::min(lowest, h);
    // Holds because the lowest sample, 0 at (0, 0), is on the border. A lower one in the middle
    // would have no skirt under it.
    EXPECT_FLOAT_EQ(m.Bounds().min.y, lowest - 2.0f);
    glm::vec3 centre{2, 0, 1.5f};
    for (std::size_t t = surface; t < m.TriangleCount(); ++t) {
        glm::vec3 n = FaceCross(m, t);
        glm::vec3 out = FaceCentre(m, t) - centre;
        // Skirt walls are upright, so only the horizontal direction away from the middle tells
        // outside from inside.
        out.y = 0;
        EXPECT_NEAR(n.y, 0.0f, 1e-5f);
        EXPECT_GT(glm::dot(n, out), 0.0f) << "skirt triangle " << t;
    }
}

TEST(MeshBuilderTerrain, BadGridGivesAnEmptyMeshAndALogLine) {
    fw::testing::LogCapture log;
    // Leaves 15 heights for a grid that claims 4 by 4 samples.
    HeightGrid broken(4, 4);
    broken.heights.pop_back();
    Mesh a = MeshBuilder::Terrain(broken);
    // A single column has samples but no cell between them.
    Mesh b = MeshBuilder::Terrain(HeightGrid(1, 8));
    // Named rather than the default argument: GCC's optimiser takes the default's empty
    // std::function member for uninitialised (a false -Wmaybe-uninitialized at -O3).
    const TerrainChunkOptions defaults;
    TerrainChunks c = MeshBuilder::TerrainChunked(broken, defaults);
    EXPECT_TRUE(a.Empty());
    EXPECT_TRUE(b.Empty());
    EXPECT_TRUE(c.chunks.empty());
    // One line for each of the three calls: the chunked build reports the grid once, not once per
    // chunk.
    EXPECT_EQ(log.Count("height grid"), 3);
}

TEST(MeshBuilderTerrain, ChunksTileTheTerrainWithEveryLevelOfDetail) {
    HeightGrid grid = MakeGrid(70, 33, Bumpy);
    TerrainChunkOptions o;
    o.chunkCells = 32;
    o.lodCount = 3;
    o.terrain.shading = Shading::Smooth;
    TerrainChunks chunks = MeshBuilder::TerrainChunked(grid, o);
    ASSERT_EQ(chunks.chunksX, 3);  // columns 0-32, 32-64, 64-69
    ASSERT_EQ(chunks.chunksZ, 1);
    ASSERT_EQ(chunks.chunks.size(), 3u);

    std::size_t lod0Triangles = 0;
    for (const TerrainChunk& chunk : chunks.chunks) {
        ASSERT_EQ(chunk.lods.size(), 3u);
        int cells = chunk.lastColumn - chunk.firstColumn;
        // The chunks are 32, 32 and 5 cells wide, giving 2048, 2048 and 320 triangles.
        EXPECT_EQ(chunk.lods[0].TriangleCount(), static_cast<std::size_t>(2 * cells * 32));
        // First and last columns are shared: one chunk ends on column 32 and the next begins on
        // it, so no gap opens between them.
        EXPECT_EQ(chunk.lods[0].Bounds().min.x, static_cast<float>(chunk.firstColumn));
        EXPECT_EQ(chunk.lods[0].Bounds().max.x, static_cast<float>(chunk.lastColumn));
        for (int lod = 1; lod < 3; ++lod) {
            // Holds for the narrow last chunk too: its columns 64 to 69 make 5 cells, then 3, then
            // 2.
            EXPECT_LT(chunk.lods[lod].TriangleCount(), chunk.lods[lod - 1].TriangleCount());
            for (const glm::vec3& p : chunk.lods[lod].Vertices()) {
                auto [x, z] = SampleOf(p, o.terrain);
                EXPECT_FLOAT_EQ(p.y, grid.At(x, z));
            }
        }
        lod0Triangles += chunk.lods[0].TriangleCount();
    }
    EXPECT_EQ(chunks.chunks[0].lods[1].TriangleCount(), 2u * 16u * 16u);
    // 2048 + 2048 + 320 = 4416 = 2 * 69 * 32, so no cell is missing or built twice.
    EXPECT_EQ(lod0Triangles, MeshBuilder::Terrain(grid, o.terrain).TriangleCount());
}

// Flat terrain is built faceted directly; it must be exactly the mesh that flat shading its
// indexed (smooth) form gives: the same corners, face normals, colours, uvs and triangle order.
TEST(MeshBuilderTerrain, FlatTerrainIsItsIndexedFormShadedFlat) {
    HeightGrid grid = MakeGrid(9, 6, Bumpy);
    for (float skirt : {0.0f, 1.5f}) {
        SCOPED_TRACE(skirt);
        TerrainOptions o;
        o.cellSize = {2, 3};
        o.origin = {4, -1, 7};
        o.skirtDepth = skirt;
        // Mixes normal, slope and position into the colour, so a difference in what the callback
        // is given shows in the result.
        o.color = [](const TerrainSample& s) {
            return Color{s.normal.x * 0.5f + 0.5f, s.slope / 90.0f, s.position.z * 0.01f, 1};
        };
        o.shading = Shading::Smooth;
        Mesh expected = MeshBuilder::Terrain(grid, o);
        // Splits the shared corners and gives each triangle its own normals, which makes the
        // smooth mesh comparable with the flat one.
        expected.RecalculateFlatNormals();
        o.shading = Shading::Flat;
        Mesh flat = MeshBuilder::Terrain(grid, o);
        // Compared exactly, without a tolerance, so both ways of building must do the same float
        // arithmetic. Changing the order of operations in one of them can fail this.
        EXPECT_EQ(flat.Vertices(), expected.Vertices());
        EXPECT_EQ(flat.Normals(), expected.Normals());
        EXPECT_EQ(flat.Colors(), expected.Colors());
        EXPECT_EQ(flat.Uv(), expected.Uv());
        EXPECT_EQ(flat.Triangles(), expected.Triangles());
        EXPECT_EQ(flat.Bounds(), expected.Bounds());
    }
}

// A chunked terrain meets each sample in every level of detail and on the edges its chunks
// share; every one of those vertices carries that sample's own colour.
TEST(MeshBuilderTerrain, EveryChunkAndLevelColoursAVertexByItsOwnSample) {
    HeightGrid grid = MakeGrid(70, 37, Bumpy);
    TerrainChunkOptions o;
    o.chunkCells = 16;
    o.lodCount = 3;
    o.terrain.skirtDepth = 1.0f;
    // The colour encodes the sample, so a wrong one tells which sample it was taken from: 0.16 in
    // red is column 16.
    auto colourOf = [](int x, int z) {
        return Color{static_cast<float>(x) / 100.0f, static_cast<float>(z) / 100.0f, 0, 1};
    };
    o.terrain.color = [&](const TerrainSample& s) { return colourOf(s.x, s.z); };
    for (Shading shading : {Shading::Smooth, Shading::Flat}) {
        SCOPED_TRACE(shading == Shading::Flat ? "flat" : "smooth");
        o.terrain.shading = shading;
        TerrainChunks chunks = MeshBuilder::TerrainChunked(grid, o);
        // 69 by 36 cells in blocks of 16 make 5 by 3 chunks, the last ones narrower.
        ASSERT_EQ(chunks.chunks.size(), 15u);
        for (const TerrainChunk& chunk : chunks.chunks) {
            for (const Mesh& m : chunk.lods) {
                ASSERT_EQ(m.Colors().size(), m.VertexCount());
                for (std::size_t i = 0; i < m.VertexCount(); ++i) {
                    // Height plays no part in the lookup, so the lower skirt vertices count as the
                    // border sample above them and must have its colour.
                    auto [x, z] = SampleOf(m.Vertices()[i], o.terrain);
                    ASSERT_EQ(m.Colors()[i], colourOf(x, z))
                        << "chunk " << chunk.chunkX << "," << chunk.chunkZ << " sample " << x << ","
                        << z;
                }
            }
        }
    }
}

// The chunks and their colours are worked out side by side; the terrain must come out the same,
// bit for bit and in the same order, as when one thread builds it, in every colouring.
TEST(MeshBuilderTerrain, ChunksAreTheSameWhateverTheNumberOfThreads) {
    HeightGrid grid = MakeGrid(150, 121, Bumpy);
    TerrainChunkOptions o;
    o.chunkCells = 16;
    o.lodCount = 3;
    o.terrain.cellSize = {2, 1.5f};
    o.terrain.skirtDepth = 1.0f;
    // May be called from several threads at once, so it works from its argument alone and touches
    // no shared state.
    o.terrain.color = [](const TerrainSample& s) {
        return Color{s.normal.x * 0.5f + 0.5f, s.slope / 90.0f, std::fmod(s.position.z, 1.0f),
                     static_cast<float>((s.x * 7 + s.z) % 5) / 4.0f};
    };
    struct Case {
        Shading shading;
        TerrainColoring coloring;
    };
    for (Case c : {Case{Shading::Flat, TerrainColoring::PerVertex},
                   Case{Shading::Flat, TerrainColoring::PerFace},
                   Case{Shading::Smooth, TerrainColoring::PerVertex}}) {
        SCOPED_TRACE(::testing::Message()
                     << "flat " << (c.shading == Shading::Flat) << ", per face "
                     << (c.coloring == TerrainColoring::PerFace));
        o.terrain.shading = c.shading;
        o.terrain.coloring = c.coloring;
        // One worker gives the reference, four the result to compare with it.
        fw::engine::ParallelWork::SetWorkerLimit(1);
        const TerrainChunks alone = MeshBuilder::TerrainChunked(grid, o);
        fw::engine::ParallelWork::SetWorkerLimit(4);
        const TerrainChunks together = MeshBuilder::TerrainChunked(grid, o);
        // Comes before the first check, because a fatal failure would otherwise leave the limit of
        // 4 in place for later tests.
        fw::engine::ParallelWork::SetWorkerLimit(0);
        ASSERT_EQ(together.chunks.size(), alone.chunks.size());
        // Matched by index, so the order of the chunks must not depend on which thread finishes
        // first.
        for (std::size_t i = 0; i < alone.chunks.size(); ++i) {
            const TerrainChunk& a = alone.chunks[i];
            const TerrainChunk& b = together.chunks[i];
            SCOPED_TRACE(::testing::Message() << "chunk " << a.chunkX << "," << a.chunkZ);
            EXPECT_EQ(b.chunkX, a.chunkX);
            EXPECT_EQ(b.chunkZ, a.chunkZ);
            EXPECT_EQ(b.bounds, a.bounds);
            ASSERT_EQ(b.lods.size(), a.lods.size());
            for (std::size_t lod = 0; lod < a.lods.size(); ++lod) {
                EXPECT_EQ(b.lods[lod].Vertices(), a.lods[lod].Vertices());
                EXPECT_EQ(b.lods[lod].Normals(), a.lods[lod].Normals());
                EXPECT_EQ(b.lods[lod].Colors(), a.lods[lod].Colors());
                EXPECT_EQ(b.lods[lod].Uv(), a.lods[lod].Uv());
                EXPECT_EQ(b.lods[lod].Triangles(), a.lods[lod].Triangles());
            }
        }
    }
}

TEST(MeshBuilderTerrain, ChunkLevelIsPickedByDistanceToItsBounds) {
    HeightGrid grid = MakeGrid(65, 17, [](int, int) { return 0.0f; });
    TerrainChunkOptions o;
    o.chunkCells = 16;
    o.lodCount = 3;
    // Two distances divide three levels: below 20, from there to 40, and beyond.
    o.lodDistances = {20.0f, 40.0f};
    TerrainChunks chunks = MeshBuilder::TerrainChunked(grid, o);
    ASSERT_EQ(chunks.chunks.size(), 4u);
    glm::vec3 viewer{8, 5, 8};  // above the first chunk
    std::vector<int> lods;
    // The height counts as well. The last chunk is exactly 40 away along the ground but √(40² +
    // 5²) = 40.3 in all, which puts it past the second distance.
    for (const auto& chunk : chunks.chunks) lods.push_back(chunks.LodFor(chunk, viewer));
    // Horizontal gaps to the chunks: 0, 8, 24, 40 (plus 5 up): levels 0, 0, 1, 2.
    EXPECT_EQ(lods, (std::vector<int>{0, 0, 1, 2}));
    EXPECT_EQ(chunks.LodForDistance(1e6f, 2), 1) << "never past the levels a chunk has";
}

// --- merging -----------------------------------------------------------------------------------

TEST(MeshBuilderMerge, PartsAreMovedAndColouredIntoOneMesh) {
    Mesh trunk = MeshBuilder::Cylinder(0.2f, 1.0f, 6);
    Mesh cone = MeshBuilder::Cone(1.0f, 1.5f, 7);
    const Color brown{0.4f, 0.25f, 0.1f, 1}, green{0.1f, 0.6f, 0.2f, 1}, dark{0.05f, 0.4f, 0.1f, 1};
    const glm::mat4 trunkAt = glm::translate(glm::mat4(1), {0, 0.5f, 0});
    const glm::mat4 lowAt = glm::translate(glm::mat4(1), {0, 1.5f, 0});
    // Matrices apply from right to left: the cone shrinks about its own centre and is then raised.
    // The other way round its height of 2.3 would shrink too.
    const glm::mat4 highAt =
        glm::translate(glm::mat4(1), {0, 2.3f, 0}) * glm::scale(glm::mat4(1), glm::vec3(0.7f));
    // The parts point to the meshes, which must live until Merge returns. The part without a mesh
    // adds nothing, so it is absent from the counts below.
    MeshPart parts[] = {
        {&trunk, trunkAt, brown}, {nullptr, {}, {}}, {&cone, lowAt, green}, {&cone, highAt, dark}};
    Mesh tree = MeshBuilder::Merge(parts);

    ASSERT_EQ(tree.VertexCount(), trunk.VertexCount() + 2 * cone.VertexCount());
    ASSERT_EQ(tree.TriangleCount(), trunk.TriangleCount() + 2 * cone.TriangleCount());
    struct Range {
        const Mesh* part;
        std::size_t first;
        glm::mat4 at;
        Color color;
    };
    // Parts lie one after another in the order given, so each begins where the vertices before it
    // end.
    for (const Range& r :
         {Range{&trunk, 0, trunkAt, brown}, Range{&cone, trunk.VertexCount(), lowAt, green},
          Range{&cone, trunk.VertexCount() + cone.VertexCount(), highAt, dark}}) {
        for (std::size_t i = 0; i < r.part->VertexCount(); ++i) {
            glm::vec3 expected = glm::vec3(r.at * glm::vec4(r.part->Vertices()[i], 1));
            EXPECT_NEAR(glm::distance(tree.Vertices()[r.first + i], expected), 0.0f, 1e-5f);
            EXPECT_EQ(tree.Colors()[r.first + i], r.color);
            // Moving and even scaling turn no normal, so each must come out as it was, with the
            // 0.7 not left in its length.
            EXPECT_NEAR(glm::dot(tree.Normals()[r.first + i], r.part->Normals()[i]), 1.0f, 1e-5f);
        }
    }
    // Triangles of later parts point at their own vertices.
    std::size_t firstConeTriangle = trunk.TriangleCount();
    EXPECT_EQ(tree.Triangles()[3 * firstConeTriangle], cone.Triangles()[0] + trunk.VertexCount());

    EXPECT_NEAR(tree.Bounds().min.y, 0.0f, 1e-5f);
    // The upper cone is centred at 2.3 and its half height of 0.75 shrinks to 0.525, so the tip is
    // at 2.825. The lower cone ends at 2.25.
    EXPECT_NEAR(tree.Bounds().max.y, 2.3f + 0.7f * 0.75f, 1e-5f);
    EXPECT_NEAR(tree.Bounds().max.x, 1.0f, 1e-5f);
}

TEST(MeshBuilderMerge, BuildHandsOverAndStartsAgain) {
    Mesh box = MeshBuilder::Box({1, 1, 1});
    MeshBuilder builder;
    // Add returns the builder, so calls can be chained. The second box spans x from 2.5 to 3.5.
    builder.Add(box).Add(box, glm::translate(glm::mat4(1), {3, 0, 0}));
    EXPECT_EQ(builder.Current().TriangleCount(), 24u);
    Mesh first = builder.Build();
    EXPECT_EQ(first.TriangleCount(), 24u);
    EXPECT_FLOAT_EQ(first.Bounds().max.x, 3.5f);
    EXPECT_TRUE(builder.Current().Empty());
    builder.Add(box);
    // 12 triangles and not 36: Build empties the builder, so nothing of the first mesh runs over
    // into the second.
    EXPECT_EQ(builder.Build().TriangleCount(), 12u);
}

}  // namespace
}  // namespace fw::render
