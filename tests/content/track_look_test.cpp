// The look of a track: what is built for the eye only (boards, lamps, landmarks, the palette's
// colours and tree styles) must leave everything the ride touches as it was, must stand clear of
// the course, and the ground's colours must let a rider tell the course from the snow around it.
#include "content/track/terrain_painter.h"
#include "content/track/track_generator.h"
#include "platform/resources.h"
#include "shipped_tracks.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace fw::content {
namespace {

using engine::Color;
using engine::Vector3;
using nlohmann::json;

json File(const std::string& name) {
    return json::parse(engine::Resources::LoadText(TrackDescription::FileFor(name)).value_or("{}"));
}

TrackLayout Generate(const json& file, const std::string& name) {
    return TrackGenerator::Generate(TrackDescription::Parse(file, name, name + ".json"));
}

// The trees within the ride's reach (with colliders), in their order.
std::vector<TreePlacement> SolidTrees(const TrackLayout& l) {
    std::vector<TreePlacement> out;
    for (const TreePlacement& t : l.trees)
        if (t.solid) out.push_back(t);
    return out;
}

// Everything the ride sphere, the rivals and the autopilot meet: heights, the line, the solid
// trees (their colliders follow from position, height, kind and trunk; the trees beyond reach
// are only drawn), dangers, ramps, coins and the finish.
void ExpectSameRide(const TrackLayout& a, const TrackLayout& b) {
    EXPECT_EQ(a.terrain.heights, b.terrain.heights);
    ASSERT_EQ(a.racingLine.size(), b.racingLine.size());
    const std::vector<TreePlacement> treesA = SolidTrees(a), treesB = SolidTrees(b);
    ASSERT_EQ(treesA.size(), treesB.size());
    for (std::size_t i = 0; i < treesA.size(); ++i) {
        EXPECT_EQ(treesA[i].position, treesB[i].position) << "tree " << i;
        EXPECT_EQ(treesA[i].height, treesB[i].height) << "tree " << i;
        EXPECT_EQ(treesA[i].pine, treesB[i].pine) << "tree " << i;
        EXPECT_EQ(treesA[i].solid, treesB[i].solid) << "tree " << i;
        EXPECT_EQ(treesA[i].trunkRadius, treesB[i].trunkRadius) << "tree " << i;
    }
    ASSERT_EQ(a.dangers.size(), b.dangers.size());
    for (std::size_t i = 0; i < a.dangers.size(); ++i)
        EXPECT_EQ(a.dangers[i].position, b.dangers[i].position) << "danger " << i;
    ASSERT_EQ(a.ramps.size(), b.ramps.size());
    for (std::size_t i = 0; i < a.ramps.size(); ++i)
        EXPECT_EQ(a.ramps[i].position, b.ramps[i].position) << "ramp " << i;
    EXPECT_EQ(a.coins, b.coins);
    EXPECT_EQ(a.finish.finishLineCenter, b.finish.finishLineCenter);
}

struct LookChange {
    const char* what;
    const char* track;
    std::function<void(json&)> change;
};

TEST(TrackLookTest, ChangesForTheEyeLeaveTheRideAsItWas) {
    const LookChange cases[] = {
        {"without its landmarks", "Track_01", [](json& j) { j.erase("landmarks"); }},
        {"with every landmark", "Track_05",
         [](json& j) {
             j["landmarks"] = {{"pylons", 2}, {"cabins", 12}, {"bridges", 3}, {"outcrops", 20}};
         }},
        {"a storm track as snow", "Track_06", [](json& j) { j["palette"] = "snow"; }},
        {"a snow track as storm", "Track_12", [](json& j) { j["palette"] = "storm"; }},
        {"its own look left out", "Track_04", [](json& j) { j.erase("look"); }},
        {"another look", "Track_15",
         [](json& j) {
             j["look"] = {{"trees", "slender"},
                          {"trackside", "fences"},
                          {"sun", {{"azimuth", 170}, {"elevation", 8}}},
                          {"fog", 0.4},
                          {"sky", {{"tint", "#ff0000"}, {"amount", 1}}}};
         }},
        {"its ground, lines and sun coloured", "Track_09",
         [](json& j) {
             j["look"]["ground"] = {{"tint", "#00ff00"}, {"amount", 0.8}};
             j["look"]["lines"] = "#ffffff";
             j["look"]["sun"] = {{"azimuth", 10}, {"elevation", 20}, {"colour", "#ff0000"}};
         }},
    };
    for (const LookChange& c : cases) {
        SCOPED_TRACE(c.what);
        json file = File(c.track);
        json changed = file;
        c.change(changed);
        ExpectSameRide(Generate(file, c.track), Generate(changed, c.track));
    }
}

TEST(TrackLookTest, LandmarksStandClearOfTheCourse) {
    int bridges = 0, lamps = 0;
    for (const std::string& name : testing::RegularTracks()) {
        SCOPED_TRACE(name);
        TrackLayout l = TrackGenerator::Generate(TrackDescription::Load(name));
        ASSERT_FALSE(l.landmarks.empty());
        for (const LandmarkPlacement& m : l.landmarks) {
            CorridorPosition at = l.Corridor(m.position);
            if (m.kind == LandmarkKind::Bridge) {
                // Its piers stand beyond the edges, its deck high over the riders.
                EXPECT_GT(0.5f * m.size - 1.5f, at.halfWidth + 2.0f);
                ++bridges;
            } else {
                EXPECT_GT(std::fabs(at.offset), at.halfWidth + 1.0f)
                    << "landmark " << static_cast<int>(m.kind) << " at " << m.position.z;
            }
            if (m.kind == LandmarkKind::Lamp) ++lamps;
        }
        EXPECT_EQ(l.lamps.empty(), !l.palette.lamps);
    }
    EXPECT_GT(bridges, 0);
    EXPECT_GT(lamps, 0);
}

// Distance of two colours in RGB, 0 to about 1.7.
float Difference(Color a, Color b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

float Luma(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The ground's colour at a point across the course, sampled on the terrain as the mesh does.
Color GroundAt(const TrackLayout& l, const TerrainPainter& painter, float along, float offset) {
    const RacingLinePoint& p = l.racingLine[static_cast<std::size_t>(along)];
    Vector3 world = p.position + Vector3(offset, 0.0f, 0.0f);
    world.y = l.terrain.SurfaceHeight(world.x, world.z);
    render::TerrainSample s;
    s.position = world - l.terrain.origin;
    return painter.Color(s);
}

TEST(TrackLookTest, TheCourseStandsOutFromTheGroundAround) {
    for (const std::string& palette : TrackPalette::Names()) {
        SCOPED_TRACE(palette);
        json file = File("Track_01");
        file["palette"] = palette;
        TrackLayout l = Generate(file, "Track_01");
        TerrainPainter painter(l);
        float lane = 0.0f, edge = 0.0f;
        int n = 0;
        for (std::size_t i = 10; i + 10 < l.racingLine.size(); i += 7, ++n) {
            float hw = 0.5f * l.racingLine[i].width;
            Color beside = GroundAt(l, painter, static_cast<float>(i), 0.5f * hw);
            lane += Difference(GroundAt(l, painter, static_cast<float>(i), 0.5f), beside);
            edge += Difference(GroundAt(l, painter, static_cast<float>(i), hw - 0.6f), beside);
        }
        // On average over the whole course: the lane and the edge stripe differ from the snow
        // (or grass, or leaves) between them by a tone or a hue a rider sees.
        EXPECT_GT(lane / static_cast<float>(n), 0.05f);
        EXPECT_GT(edge / static_cast<float>(n), 0.05f);
    }
}

// A track's own colours of the ground, the lane's lines and the sun reach what is drawn; the
// lines stay as the track chose them whatever the ground's tint.
TEST(TrackLookTest, ATracksOwnColoursReachTheGroundTheLinesAndTheSun) {
    const Color tint(0.2f, 0.9f, 0.3f), lines(0.9f, 0.1f, 0.8f), sun(1.0f, 0.6f, 0.3f);
    json file = File("Track_02");
    file["look"]["ground"] = {{"tint", "#33e64d"}, {"amount", 0.5}};
    file["look"]["lines"] = "#e61acc";
    file["look"]["sun"] = {{"azimuth", 10}, {"elevation", 20}, {"colour", "#ff994d"}};
    const TrackLayout plain = Generate(File("Track_02"), "Track_02");
    const TrackLayout l = Generate(file, "Track_02");
    EXPECT_LT(Difference(l.palette.corridor, Color::Lerp(plain.palette.corridor, tint, 0.5f)),
              0.01f);
    EXPECT_LT(Difference(l.palette.lane, Color::Lerp(plain.palette.lane, tint, 0.5f)), 0.01f);
    EXPECT_LT(Difference(l.palette.laneLine, lines), 0.01f);
    EXPECT_LT(Difference(l.light.color, sun), 0.01f);
    // On the ground: the lane's border is the lines' colour, the snow beside it tinted green.
    TerrainPainter painter(l);
    const std::size_t i = l.racingLine.size() / 2;
    const Color border = GroundAt(l, painter, static_cast<float>(i), 6.5f);
    EXPECT_GT(border.r, border.g + 0.3f);
    EXPECT_GT(border.b, border.g + 0.3f);
    const Color beside = GroundAt(l, painter, static_cast<float>(i), 14.0f);
    EXPECT_GT(beside.g, beside.r + 0.1f);
}

TEST(TrackLookTest, TheLampsOfALitRunLightTheGroundUnderThem) {
    TrackLayout l = TrackGenerator::Generate(TrackDescription::Load("Track_09"));
    ASSERT_TRUE(l.palette.lamps);
    ASSERT_FALSE(l.lamps.empty());
    TrackLayout unlit = l;
    unlit.lamps.clear();
    TerrainPainter lit(l), dark(unlit);
    for (const Vector3& foot : l.lamps) {
        render::TerrainSample s;
        s.position = foot - l.terrain.origin;
        EXPECT_GT(Luma(lit.Color(s)), Luma(dark.Color(s)) + 0.05f) << "lamp at " << foot.z;
    }
}

// A thinner far forest leaves out trees beyond the ride's reach only, and the rest of the ride.
TEST(TrackLookTest, AThinnerForestKeepsEveryTreeTheRideCanMeet) {
    json file = File("Track_10");
    file.erase("look");
    json thin = file;
    thin["look"] = {{"forest", 0.5}};
    const TrackLayout full = Generate(file, "Track_10");
    const TrackLayout less = Generate(thin, "Track_10");
    auto split = [](const TrackLayout& l, bool solid) {
        std::vector<Vector3> at;
        for (const TreePlacement& t : l.trees)
            if (t.solid == solid) at.push_back(t.position);
        return at;
    };
    EXPECT_EQ(split(full, true), split(less, true));
    const auto far = split(full, false).size(), kept = split(less, false).size();
    EXPECT_GT(kept, far * 4 / 10);
    EXPECT_LT(kept, far * 6 / 10);
    EXPECT_EQ(less.dangers.size(), full.dangers.size());
    EXPECT_EQ(less.coins, full.coins);
    EXPECT_EQ(less.terrain.heights, full.terrain.heights);
}

// The regular distances beside the course carry the track's choice, else its palette's.
TEST(TrackLookTest, TheTracksideObjectsAreTheTracksChoiceElseThePalettes) {
    struct Case {
        const char* palette;
        const char* trackside;  // empty: none chosen
        LandmarkKind kind;
    };
    const Case cases[] = {
        {"autumn", "", LandmarkKind::Fence},     {"dusk", "", LandmarkKind::Banner},
        {"snow", "", LandmarkKind::Flag},        {"pine", "", LandmarkKind::Board},
        {"autumn", "flags", LandmarkKind::Flag}, {"snow", "boards", LandmarkKind::Board}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.palette) + " " + c.trackside);
        json file = File("Track_01");
        file["palette"] = c.palette;
        file.erase("look");
        if (*c.trackside) file["look"] = {{"trackside", c.trackside}};
        const TrackLayout l = Generate(file, "Track_01");
        int kinds[9] = {};
        for (const LandmarkPlacement& m : l.landmarks) ++kinds[static_cast<int>(m.kind)];
        // One each side every 50 m: as many as the course is long.
        EXPECT_GE(kinds[static_cast<int>(c.kind)], 2 * 12);
        for (LandmarkKind other :
             {LandmarkKind::Board, LandmarkKind::Flag, LandmarkKind::Fence, LandmarkKind::Banner})
            if (other != c.kind) {
                EXPECT_EQ(kinds[static_cast<int>(other)], 0);
            }
    }
}

TEST(TrackLookTest, LandmarksAreReadAndKeptInRange) {
    json file = File("Track_01");
    file["landmarks"] = {{"pylons", 9}, {"cabins", 3}, {"bridges", -1}, {"outcrops", 4}};
    TrackDescription d = TrackDescription::Parse(file, "Track_01", "Track_01.json");
    EXPECT_EQ(d.landmarks.pylons, 2);
    EXPECT_EQ(d.landmarks.cabins, 3);
    EXPECT_EQ(d.landmarks.bridges, 0);
    EXPECT_EQ(d.landmarks.outcrops, 4);
}

}  // namespace
}  // namespace fw::content
