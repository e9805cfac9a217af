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

// Everything the ride sphere, the rivals and the autopilot meet: heights, the line, trees
// (their colliders follow from position, height, kind and whether they are solid), dangers,
// ramps, coins and the finish.
void ExpectSameRide(const TrackLayout& a, const TrackLayout& b) {
    EXPECT_EQ(a.terrain.heights, b.terrain.heights);
    ASSERT_EQ(a.racingLine.size(), b.racingLine.size());
    ASSERT_EQ(a.trees.size(), b.trees.size());
    for (std::size_t i = 0; i < a.trees.size(); ++i) {
        EXPECT_EQ(a.trees[i].position, b.trees[i].position) << "tree " << i;
        EXPECT_EQ(a.trees[i].height, b.trees[i].height) << "tree " << i;
        EXPECT_EQ(a.trees[i].pine, b.trees[i].pine) << "tree " << i;
        EXPECT_EQ(a.trees[i].solid, b.trees[i].solid) << "tree " << i;
        EXPECT_EQ(a.trees[i].trunkRadius, b.trees[i].trunkRadius) << "tree " << i;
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
