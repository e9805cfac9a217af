/*
 * Exercises Mesh purely on the CPU: data goes in through the setters, one operation is run, and
 * the resulting arrays, counts, bounds and version number are compared with values worked out
 * beside it. Many tests start from SharedCornerCube, whose centre at the origin lets a position
 * double as an outward direction, and FaceNormal derives the true normal from the triangles for
 * comparison with the stored ones. Vertices are set before triangles and attributes, because those
 * are checked against the current vertex count. The render-only tests depend on whether a headless
 * application exists when a mesh is marked.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/render/mesh.h"
#include "testkit/engine_fixture.h"

namespace fw::render {
namespace {

using fw::testing::LogCapture;

// Takes the cross product of the two edges leaving the first corner, so the sign follows the
// winding: (0,0,0), (1,0,0), (0,1,0) gives (0,0,1), and swapping two indices negates it. The
// triangle must have area, since a zero cross product cannot be normalised.
glm::vec3 FaceNormal(const Mesh& m, std::size_t t) {
    const auto& v = m.Vertices();
    const auto& i = m.Triangles();
    return glm::normalize(glm::cross(v[i[3 * t + 1]] - v[i[3 * t]], v[i[3 * t + 2]] - v[i[3 * t]]));
}

// A unit cube with 8 shared corners, wound outwards: the usual input of normal recalculation.
Mesh SharedCornerCube() {
    Mesh m;
    std::vector<glm::vec3> v;
    // The bits of i choose the signs of x, y and z, so corner 5 (binary 101) is (1, -1, 1). The
    // quad table below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        v.push_back({(i & 1) ? 1.f : -1.f, (i & 2) ? 1.f : -1.f, (i & 4) ? 1.f : -1.f});
    m.SetVertices(v);
    // Quads as corner quadruples wound so cross(b - a, c - a) points out.
    const std::uint32_t quads[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3},
                                       {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    std::vector<std::uint32_t> tris;
    // Splits a quad along its a-c diagonal and keeps the winding: {1, 3, 7, 5} becomes 1, 3, 7 and
    // 1, 7, 5, both facing +x. Corners on the diagonal belong to two triangles of that face, the
    // other two to one.
    for (const auto& q : quads) tris.insert(tris.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
    m.SetTriangles(tris);
    std::vector<Color> colors;
    // Red differs at each corner (corner 3 gets 0.375), so an attribute carried to the wrong
    // vertex shows up.
    for (int i = 0; i < 8; ++i) colors.push_back({i / 8.0f, 0.5f, 1.0f, 1.0f});
    m.SetColors(colors);
    return m;
}

TEST(MeshData, VersionChangesOnEveryEditAndIsUniqueAcrossMeshes) {
    Mesh a;
    Mesh b;
    // Even two untouched meshes must differ, so a counter starting afresh in each mesh would fail
    // here.
    EXPECT_NE(a.Version(), b.Version());
    std::set<std::uint64_t> seen{a.Version(), b.Version()};
    // Insertion fails if the version was seen at any earlier step, which also catches a number
    // being reused later, not just one that stayed the same.
    auto expectNew = [&](const char* step) {
        EXPECT_TRUE(seen.insert(a.Version()).second) << step;
    };
    a.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    expectNew("vertices");
    a.SetTriangles({0, 1, 2});
    expectNew("triangles");
    a.SetColor({1, 0, 0, 1});
    expectNew("colour");
    a.RecalculateFlatNormals();
    expectNew("flat normals");
    Mesh copy = a;
    EXPECT_TRUE(seen.insert(copy.Version()).second) << "a copy is a different GPU resource";
    EXPECT_EQ(copy.Vertices(), a.Vertices());
    Mesh moved = std::move(copy);
    // Reading the moved-from mesh is deliberate: a move has to leave it empty and usable.
    EXPECT_TRUE(copy.Empty());
    EXPECT_NE(copy.Version(), moved.Version()) << "the emptied source must not look unchanged";
}

TEST(MeshData, BadAttributesAndIndicesAreRefusedWithALogLine) {
    LogCapture log;
    Mesh m;
    m.SetName("probe");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    // With four vertices, 1, 9, 2 is dropped for its index 9 and the trailing 0 for not completing
    // a triple. The valid triangles around them survive in order.
    m.SetTriangles({0, 1, 2, 1, 9, 2, 2, 1, 3, 0});
    EXPECT_EQ(m.Triangles(), (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_TRUE(log.Contains("probe"));

    // An attribute array of the wrong length is refused whole, not padded: one normal for four
    // vertices leaves none.
    m.SetNormals({{0, 0, 1}});
    EXPECT_TRUE(m.Normals().empty());
    m.SetNormals(std::vector<glm::vec3>(4, {0, 0, 1}));
    EXPECT_EQ(m.Normals().size(), 4u);

    // Shrinking the vertices drops triangles and attributes that no longer fit.
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Triangle 2, 1, 3 goes because vertex 3 no longer exists, and four normals no longer match
    // three vertices.
    EXPECT_EQ(m.Triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_TRUE(m.Normals().empty());
}

TEST(MeshData, BoundsFollowTheVertices) {
    Mesh m;
    // A mesh without vertices reports the default box.
    EXPECT_EQ(m.Bounds(), Aabb{});
    m.SetVertices({{1, 2, 3}, {-4, 5, 0.5f}, {0, -1, 7}});
    // The extremes come from different vertices: -4 and 0.5 from the second, -1 from the third.
    // The centre is the midpoint, for example (-4 + 1) / 2 = -1.5 in x.
    EXPECT_EQ(m.Bounds().min, glm::vec3(-4, -1, 0.5f));
    EXPECT_EQ(m.Bounds().max, glm::vec3(1, 5, 7));
    EXPECT_EQ(m.Bounds().Center(), glm::vec3(-1.5f, 2.0f, 3.75f));
}

TEST(MeshData, FlatNormalsSplitEveryFaceAndCarryItsAttributes) {
    Mesh m = SharedCornerCube();
    // These are copies, not references, because the recalculation replaces the arrays they are
    // compared with.
    const std::vector<Color> before = m.Colors();
    const std::vector<glm::vec3> corners = m.Vertices();
    const std::vector<std::uint32_t> oldTris = m.Triangles();
    m.RecalculateFlatNormals();
    // Twelve triangles with three corners of their own make 36 vertices.
    ASSERT_EQ(m.VertexCount(), 36u);
    ASSERT_EQ(m.TriangleCount(), 12u);
    for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
        glm::vec3 n = FaceNormal(m, t);
        glm::vec3 centre =
            (m.Vertices()[3 * t] + m.Vertices()[3 * t + 1] + m.Vertices()[3 * t + 2]) / 3.0f;
        EXPECT_GT(glm::dot(n, centre), 0.0f) << "face " << t << " lost its winding";
        for (int k = 0; k < 3; ++k) {
            std::uint32_t i = m.Triangles()[3 * t + k];
            EXPECT_EQ(m.Normals()[i], n);
            // The old index list maps a new corner back to its source, so triangle order and
            // corner order must both survive the split.
            EXPECT_EQ(m.Vertices()[i], corners[oldTris[3 * t + k]]);
            EXPECT_EQ(m.Colors()[i], before[oldTris[3 * t + k]]);
        }
    }
}

// The three faces at a corner must weigh the same however many triangles they put there. Corner 1
// has two triangles on +x but one each on -y and -z; counting triangles equally gives (2, -1, -1),
// whose dot with the diagonal is about 0.94 and fails. Weighting by corner angle, 45 + 45 degrees
// against 90 and 90, gives the diagonal.
TEST(MeshData, SmoothNormalsAverageSharedCornersAndWeldSplitOnes) {
    Mesh shared = SharedCornerCube();
    shared.RecalculateSmoothNormals(false);
    for (std::size_t i = 0; i < shared.VertexCount(); ++i) {
        glm::vec3 diagonal = glm::normalize(shared.Vertices()[i]);
        EXPECT_NEAR(glm::dot(shared.Normals()[i], diagonal), 1.0f, 1e-5f) << "corner " << i;
    }

    Mesh split = SharedCornerCube();
    split.RecalculateFlatNormals();
    // Saved before split is recalculated, which overwrites its flat normals.
    const std::vector<glm::vec3> faceNormals = split.Normals();
    Mesh unwelded = split;
    unwelded.RecalculateSmoothNormals(false);
    split.RecalculateSmoothNormals(true);
    for (std::size_t i = 0; i < split.VertexCount(); ++i) {
        glm::vec3 diagonal = glm::normalize(split.Vertices()[i]);
        EXPECT_NEAR(glm::dot(split.Normals()[i], diagonal), 1.0f, 1e-5f);
        // Without welding each split vertex only sees its own face.
        EXPECT_NEAR(glm::dot(unwelded.Normals()[i], faceNormals[i]), 1.0f, 1e-5f);
    }
}

TEST(MeshData, AppendMovesNormalsWithTheInverseTransposeAndKeepsMirroredMeshesOutward) {
    Mesh cube = SharedCornerCube();
    cube.RecalculateFlatNormals();
    struct Case {
        const char* name;
        glm::mat4 transform;
    };
    // The shear is the case that needs the inverse transpose: the +x face normal becomes (1, -0.7,
    // 0) before normalising, while the plain matrix would leave it at (1, 0, 0). The axis scales
    // keep the cube's faces axis-aligned. One mirrored axis gives a negative determinant, so the
    // winding must be reversed; two give a positive one, so it must not.
    const Case cases[] = {
        {"stretched", glm::scale(glm::mat4(1), {3, 1, 0.5f})},
        {"sheared", glm::mat4(glm::vec4(1, 0, 0, 0), glm::vec4(0.7f, 1, 0, 0),
                              glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1))},
        {"mirrored", glm::scale(glm::mat4(1), {-1, 1, 1})},
        {"mirrored twice", glm::scale(glm::mat4(1), {-1, -2, 1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The translation is applied last, so mirroring does not flip it and the cube's centre
        // lands on (5, 0, 0). It must move positions but leave normals alone.
        glm::mat4 placed = glm::translate(glm::mat4(1), {5, 0, 0}) * c.transform;
        Mesh m;
        m.Append(cube, placed, Color{0, 1, 0, 1});
        ASSERT_EQ(m.VertexCount(), cube.VertexCount());
        glm::vec3 centre{5, 0, 0};
        for (std::size_t t = 0; t < m.TriangleCount(); ++t) {
            glm::vec3 n = FaceNormal(m, t);
            glm::vec3 faceCentre =
                (m.Vertices()[m.Triangles()[3 * t]] + m.Vertices()[m.Triangles()[3 * t + 1]] +
                 m.Vertices()[m.Triangles()[3 * t + 2]]) /
                3.0f;
            EXPECT_GT(glm::dot(n, faceCentre - centre), 0.0f) << "triangle " << t;
            // One corner is enough, since flat shading gives all three corners of a triangle the
            // same normal.
            EXPECT_NEAR(glm::dot(m.Normals()[m.Triangles()[3 * t]], n), 1.0f, 1e-5f)
                << "triangle " << t;
        }
        // The colour passed to Append replaces the cube's own colours.
        for (const Color& col : m.Colors()) EXPECT_EQ(col, (Color{0, 1, 0, 1}));
    }
}

// Parts merged one after another: each attribute stays as long as the vertices, a part without
// one gets neutral values, the later part's triangles point at its own vertices, and the bounds
// hold every part.
TEST(MeshData, AppendKeepsEveryAttributeAlignedWhenPartsDiffer) {
    Mesh full;
    full.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    full.SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    full.SetColors({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}});
    full.SetUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    full.SetTriangles({0, 2, 1, 1, 2, 3});
    Mesh bare;
    bare.SetVertices({{0, 0, 0}, {0, 2, 0}, {0, 0, 2}});
    bare.SetTriangles({0, 1, 2});
    const glm::mat4 away = glm::translate(glm::mat4(1), {-4, 3, 7});
    // Turning about z tips the +y normal to roughly (-0.93, 0.36, 0), so a normal that was not
    // rotated is noticed. Neither transform mirrors, so the indices should keep their order.
    const glm::mat4 turned = glm::rotate(glm::mat4(1), 1.2f, glm::vec3(0, 0, 1));
    struct Part {
        const Mesh* mesh;
        glm::mat4 transform;
        // Empty means the part keeps its own colours, or the default colour if it has none.
        std::optional<Color> color;
    };
    struct Case {
        const char* name;
        std::vector<Part> parts;
    };
    const Case cases[] = {
        {"full, then bare", {{&full, glm::mat4(1), {}}, {&bare, away, {}}}},
        {"bare, then full", {{&bare, turned, {}}, {&full, away, {}}}},
        {"three, one recoloured",
         {{&full, away, {}}, {&bare, turned, Color{0.5f, 0.5f, 0.5f, 1}}, {&full, turned, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh merged;
        for (const Part& part : c.parts) merged.Append(*part.mesh, part.transform, part.color);
        std::size_t first = 0, firstTriangle = 0;
        // Whether a bare part's neutral normal is rotated depends on order. In "bare, then full"
        // it is filled in afterwards and stays (0, 1, 0); in the three-part case normals already
        // exist, so it is turned with its part.
        bool normalsYet = false;
        for (const Part& part : c.parts) {
            const Mesh& m = *part.mesh;
            for (std::size_t i = 0; i < m.VertexCount(); ++i) {
                const std::size_t at = first + i;
                EXPECT_EQ(merged.Vertices()[at],
                          glm::vec3(part.transform * glm::vec4(m.Vertices()[i], 1.0f)));
                const Color expectedColour =
                    part.color ? *part.color : (m.Colors().empty() ? Color{} : m.Colors()[i]);
                EXPECT_EQ(merged.Colors()[at], expectedColour) << "vertex " << at;
                EXPECT_EQ(merged.Uv()[at], m.Uv().empty() ? glm::vec2(0) : m.Uv()[i]);
                // Parts merged before any part brought normals get the neutral one, unmoved.
                const glm::vec3 up =
                    normalsYet || !m.Normals().empty()
                        ? glm::normalize(glm::mat3(part.transform) * glm::vec3(0, 1, 0))
                        : glm::vec3(0, 1, 0);
                EXPECT_NEAR(glm::dot(merged.Normals()[at], up), 1.0f, 1e-5f) << "vertex " << at;
            }
            // Indices shift by the vertices merged earlier: after the four of full, bare's 0, 1, 2
            // become 4, 5, 6.
            for (std::size_t k = 0; k < m.Triangles().size(); ++k)
                EXPECT_EQ(merged.Triangles()[firstTriangle + k], first + m.Triangles()[k]);
            first += m.VertexCount();
            firstTriangle += m.Triangles().size();
            normalsYet = normalsYet || !m.Normals().empty();
        }
        EXPECT_EQ(merged.VertexCount(), first);
        EXPECT_EQ(merged.Normals().size(), first);
        EXPECT_EQ(merged.Colors().size(), first);
        EXPECT_EQ(merged.Uv().size(), first);
        EXPECT_EQ(merged.Triangles().size(), firstTriangle);
        // Bounds kept up during the appends must equal those computed afresh from the merged
        // vertices.
        Mesh recounted = merged;
        recounted.RecalculateBounds();
        EXPECT_EQ(merged.Bounds(), recounted.Bounds());
    }
}

TEST(MeshData, ColorsConvertToAndFromEightBits) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetColors32({{255, 0, 128, 255}, {0, 0, 0, 0}, {10, 20, 30, 40}});
    // The round trip must be exact, so the conversion back has to round rather than cut off a
    // value that lands just under a whole number.
    EXPECT_EQ(m.Colors32(),
              (std::vector<Color32>{{255, 0, 128, 255}, {0, 0, 0, 0}, {10, 20, 30, 40}}));
    // Out-of-range channels clamp, 2.0 to 255 and -1.0 to 0, while 0.5 * 255 = 127.5 rounds up to
    // 128.
    EXPECT_EQ(Color32::FromColor({2.0f, -1.0f, 0.5f, 1.0f}), (Color32{255, 0, 128, 255}));
}

// A run that keeps no presentation data drops a render-only mesh's copy the moment it is marked;
// any other run keeps it until the GPU has it. Either way the mesh still says how big it is and
// where it lies, so it is culled, counted and drawn as before.
TEST(MeshData, ARenderOnlyMeshKeepsItsShapeWhenItsCopyGoes) {
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "kept" : "dropped");
        // Held for the whole iteration, because marking the mesh consults the application that
        // exists at that moment.
        auto app = fw::testing::HeadlessApplication(keep);
        Mesh mesh = SharedCornerCube();
        mesh.SetName("Cube");
        const Aabb bounds = mesh.Bounds();
        const std::uint64_t version = mesh.Version();
        mesh.MarkRenderOnly();
        EXPECT_TRUE(mesh.renderOnly());
        EXPECT_EQ(mesh.cpuDataReleased(), !keep);
        EXPECT_EQ(mesh.Vertices().empty(), !keep);
        EXPECT_EQ(mesh.Triangles().empty(), !keep);
        // A copy and a move carry the mark, the counts and whether the data is there.
        Mesh copy = mesh;
        // Moving from the copy lets one object prove that both operations carry the state over.
        Mesh moved = std::move(copy);
        for (const Mesh* m : {&mesh, &moved}) {
            EXPECT_EQ(m->VertexCount(), 8u);
            EXPECT_EQ(m->TriangleCount(), 12u);
            EXPECT_FALSE(m->Empty());
            EXPECT_EQ(m->Bounds(), bounds);
            EXPECT_EQ(m->Name(), "Cube");
            EXPECT_TRUE(m->renderOnly());
            EXPECT_EQ(m->cpuDataReleased(), !keep);
        }
        // Dropping the CPU copy is not an edit: the content is the same, so the version must stay.
        EXPECT_EQ(mesh.Version(), version);
    }
}

TEST(MeshData, OnlyAMeshMarkedRenderOnlyLetsItsDataGoAndAnEditBringsDataBack) {
    Mesh plain = SharedCornerCube();
    // Without the render-only mark the request does nothing, and the mesh keeps its data.
    plain.ReleaseCpuData();
    EXPECT_FALSE(plain.cpuDataReleased());
    EXPECT_EQ(plain.Vertices().size(), 8u);

    Mesh drawn = SharedCornerCube();
    drawn.MarkRenderOnly();  // no application: nothing decides to drop it yet
    EXPECT_FALSE(drawn.cpuDataReleased());
    drawn.ReleaseCpuData();
    EXPECT_TRUE(drawn.cpuDataReleased());
    EXPECT_EQ(drawn.VertexCount(), 8u);
    EXPECT_TRUE(drawn.Vertices().empty() && drawn.Normals().empty() && drawn.Colors().empty());
    // New data is the mesh's own again, counted from what it now holds.
    const std::uint64_t before = drawn.Version();
    // The counts retained after the release, 8 and 12, must give way to the new 3 and 1.
    drawn.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    drawn.SetTriangles({0, 1, 2});
    EXPECT_FALSE(drawn.cpuDataReleased());
    EXPECT_NE(drawn.Version(), before);
    EXPECT_EQ(drawn.VertexCount(), 3u);
    EXPECT_EQ(drawn.TriangleCount(), 1u);
    // Clearing also removes the render-only mark, so the mesh starts over as an ordinary one.
    drawn.Clear();
    EXPECT_FALSE(drawn.renderOnly());
    EXPECT_TRUE(drawn.Empty());
}

}  // namespace
}  // namespace fw::render
