// Track layouts: the generator repeats itself exactly, and every shipped track comes out as a
// rideable downhill course: a corridor of the right width and gentle bends down the slope, a
// clear racing line, obstacles where they are meant to be, start markers on the ground and a
// finish with its plates (none on the bonus track).
#include "content/track/track_generator.h"
#include "shipped_tracks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace fw::content {
namespace {

using engine::Vector3;
using G = TrackGenerator;

// Keeps a layout beside the description it was generated from, so tests can compare what was asked
// for with what was built.
struct Built {
    TrackDescription desc;
    TrackLayout layout;
};

// Each shipped track is generated once for all the tests that look at it.
const Built& Shipped(const std::string& name) {
    // Lives as long as the process. A std::map does not move its entries when others are added, so
    // a reference handed out earlier stays valid while more tracks are loaded.
    static std::map<std::string, Built> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        Built b;
        b.desc = TrackDescription::Load(name);
        b.layout = TrackGenerator::Generate(b.desc);
        it = cache.emplace(name, std::move(b)).first;
    }
    return it->second;
}

// Pulls the positions out of a list of placements, in order, so that two lists can be compared
// with ==. The caller passes the accessor because the placement types are unrelated.
template <typename T, typename F>
std::vector<Vector3> Positions(const std::vector<T>& items, F position) {
    std::vector<Vector3> out;
    for (const auto& item : items) out.push_back(position(item));
    return out;
}

// Ground height straight below or above a point; the point's own y is ignored.
float Surface(const TrackLayout& l, Vector3 p) {
    return l.terrain.SurfaceHeight(p.x, p.z);
}

// Heading of a segment in degrees, 0 along +z, positive towards +x.
float Heading(Vector3 a, Vector3 b) {
    // x comes first in atan2 because the angle is measured from +z. From (0, 0, 10) to (3, 0, 14)
    // this is atan2(3, 4), about 36.9 degrees.
    return std::atan2(b.x - a.x, b.z - a.z) * engine::Mathf::Rad2Deg;
}

// Generates from one description twice and compares with exact equality, since a tolerance would
// hide small drifts between runs. Changed copies of the description then show what the seed and
// the rock count may and may not affect.
TEST(TrackLayoutTest, TheSameDescriptionGivesTheSameLayout) {
    TrackDescription desc = TrackDescription::Load("Track_20");
    TrackLayout a = TrackGenerator::Generate(desc);
    TrackLayout b = TrackGenerator::Generate(desc);
    ASSERT_FALSE(a.IsEmpty());
    EXPECT_EQ(a.terrain.heights, b.terrain.heights);
    EXPECT_EQ(a.terrain.origin, b.terrain.origin);
    auto linePos = [](const RacingLinePoint& p) { return p.position; };
    auto treePos = [](const TreePlacement& t) { return t.position; };
    auto dangerPos = [](const DangerPlacement& d) { return d.position; };
    auto rampPos = [](const RampPlacement& r) { return r.position; };
    auto platePos = [](const PlatePlacement& p) { return p.position; };
    EXPECT_EQ(Positions(a.racingLine, linePos), Positions(b.racingLine, linePos));
    EXPECT_EQ(Positions(a.trees, treePos), Positions(b.trees, treePos));
    EXPECT_EQ(Positions(a.dangers, dangerPos), Positions(b.dangers, dangerPos));
    EXPECT_EQ(Positions(a.ramps, rampPos), Positions(b.ramps, rampPos));
    EXPECT_EQ(a.coins, b.coins);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Positions(a.finish.layouts[i], platePos),
                  Positions(b.finish.layouts[i], platePos));
    EXPECT_EQ(a.playerStart.position, b.playerStart.position);
    EXPECT_EQ(a.playerStartFast.position, b.playerStartFast.position);

    // The seed decides the ground and the forest.
    TrackDescription reseeded = desc;
    // The next seed is enough: neighbouring seeds must already give different ground and trees.
    reseeded.seed += 1;
    TrackLayout c = TrackGenerator::Generate(reseeded);
    EXPECT_NE(a.terrain.heights, c.terrain.heights);
    EXPECT_NE(Positions(a.trees, treePos), Positions(c.trees, treePos));

    // Each kind of feature draws on its own: more rocks leave the ground, the line, the ramps
    // and the trees where they were.
    TrackDescription rockier = desc;
    rockier.rocks += 3;
    TrackLayout d = TrackGenerator::Generate(rockier);
    EXPECT_EQ(a.terrain.heights, d.terrain.heights);
    EXPECT_EQ(Positions(a.racingLine, linePos), Positions(d.racingLine, linePos));
    EXPECT_EQ(Positions(a.ramps, rampPos), Positions(d.ramps, rampPos));
    EXPECT_EQ(Positions(a.trees, treePos), Positions(d.trees, treePos));
    // Exactly three more, so the added rocks all found a place and pushed out no other danger.
    EXPECT_EQ(d.dangers.size(), a.dangers.size() + 3);
}

// Uses a hand-made line instead of a generated track, so that the expected offsets can be worked
// out on paper.
TEST(TrackLayoutTest, CorridorMeasuresAcrossTheRacingLine) {
    TrackLayout l;
    // Straight along +z, then bending towards +x.
    for (Vector3 p : {Vector3(0, 0, 0), Vector3(0, 0, 5), Vector3(0, 0, 10), Vector3(3, 0, 14)})
        l.racingLine.push_back({p, 40.0f});
    // Here offset is the signed distance across the line, and along is the z of the matching point
    // on the line, not the distance travelled.
    struct Case {
        const char* what;
        Vector3 at;
        float offset;
        float along;
    };
    // The bent segment runs from (0, 10) to (3, 14) in x and z, so its direction is (0.6, 0.8) and
    // its right-hand side is (0.8, -0.6). Five metres to the right of its end lies (7, 11), which
    // must give offset 5 and along 14; distance travelled would have given 15. The point past the
    // end is (3, 14) plus five metres of the same direction, hence offset 0 and along 18. The y of
    // 7 in the first case must make no difference.
    const Case cases[] = {
        {"on the line", {0, 7, 5}, 0.0f, 5.0f},
        {"right of the line is positive", {2, 0, 3}, 2.0f, 3.0f},
        {"left is negative", {-4, 0, 8}, -4.0f, 8.0f},
        {"before the start, from the first segment", {1, 0, -10}, 1.0f, -10.0f},
        {"across the bent segment", {3.0f + 0.8f * 5.0f, 0, 14.0f - 0.6f * 5.0f}, 5.0f, 14.0f},
        {"past the end, from the last segment", {6, 0, 18}, 0.0f, 18.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CorridorPosition p = l.Corridor(c.at);
        EXPECT_NEAR(p.offset, c.offset, 1e-3f);
        EXPECT_NEAR(p.along, c.along, 1e-3f);
        // Half of the width of 40 given to every sample, also beyond both ends of the line.
        EXPECT_FLOAT_EQ(p.halfWidth, 20.0f);
    }
}

// Runs the tests below once per track, with the track's name as parameter. The accessors go
// through Shipped, so a track is generated by whichever test asks first and only read afterwards.
class ShippedTrackTest : public ::testing::TestWithParam<std::string> {
protected:
    const TrackDescription& desc() const { return Shipped(GetParam()).desc; }
    const TrackLayout& layout() const { return Shipped(GetParam()).layout; }
    bool IsBonus() const { return GetParam() == testing::kBonusTrack; }
    bool IsTest() const { return GetParam() == testing::kTestTrack; }
    // Middle of the finish gate along z, the limit that the fast start, ramps and coins have to
    // stay in front of.
    float GateZ() const { return layout().finish.finishGate.centre.z; }
};

// Walks the racing line sample by sample: first the checks on a single sample, then those on the
// segment from the sample before, then those on the turn between two segments.
TEST_P(ShippedTrackTest, RunsDownASlopeInACorridorOfGentleBends) {
    const TrackLayout& l = layout();
    ASSERT_FALSE(l.IsEmpty());
    float length = l.finishZ - l.startZ;
    EXPECT_FLOAT_EQ(length, desc().length);
    // Only the test track may be shorter than 700 m; the bonus track has to keep to the same range
    // as the regular ones.
    if (IsTest()) {
        EXPECT_LT(length, 700.0f);
    } else {
        EXPECT_GE(length, 700.0f);
        EXPECT_LE(length, 1500.0f);
    }

    EXPECT_NEAR(l.terrain.cellSize, 1.0f, 0.01f);
    // ASSERT stops at the first bad height instead of reporting a failure for each cell of the
    // grid.
    for (float h : l.terrain.heights) ASSERT_TRUE(std::isfinite(h) && h >= 0.0f);

    const auto& line = l.racingLine;
    ASSERT_GE(line.size(), 2u);
    EXPECT_EQ(line.front().position, l.playerStart.position);
    EXPECT_FLOAT_EQ(line.back().position.z, l.finishZ);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const RacingLinePoint& p = line[i];
        SCOPED_TRACE(p.position.z);
        ASSERT_TRUE(l.terrain.Contains(p.position.x, p.position.z));
        // The line lies on the ground itself, so its y can be used as ground height in the
        // downhill check below.
        EXPECT_NEAR(p.position.y, Surface(l, p.position), 1e-3f);
        EXPECT_GE(p.width, 30.0f);
        EXPECT_LE(p.width, 60.0f);
        // The corridor is inside the terrain with room for its banks.
        for (float side : {-1.0f, 1.0f})
            EXPECT_TRUE(l.terrain.Contains(p.position.x + side * (p.width * 0.5f + G::kBankWidth),
                                           p.position.z));
        // The first sample has no segment leading up to it.
        if (i == 0) continue;
        const Vector3 a = line[i - 1].position, b = p.position;
        // z grows strictly from sample to sample. The ramp test relies on this order when it
        // searches the line by z.
        EXPECT_GT(b.z, a.z);
        EXPECT_LE(b.z - a.z, G::kLineStep + 1e-3f);
        EXPECT_LE(std::fabs(Heading(a, b)), 25.0f);
        // A turn needs two segments, so it can first be measured at the third sample.
        if (i >= 2) {
            // Gentle bends: the heading turns by little from one sample to the next.
            float turn = Heading(a, b) - Heading(line[i - 2].position, a);
            EXPECT_LE(std::fabs(turn), 5.0f);
        }
        // Downhill all the way to the level finish; bumps never climb noticeably.
        if (b.z <= l.finishZ - 80.0f) {
            EXPECT_LT(b.y, a.y + 0.1f);
        }
    }
    // Measured to 80 m before the finish, where the level part begins. The average slope up to
    // there must be at least 3 degrees, with the distance counted from z = 0: a finish at z = 1000
    // asks for 920 * tan(3°), about 48 m.
    float drop = line.front().position.y - Surface(l, {0.0f, 0.0f, l.finishZ - 80.0f});
    EXPECT_GE(drop, (l.finishZ - 80.0f) * std::tan(3.0f * engine::Mathf::Deg2Rad));
}

// Puts the normal start and the fast start through the same checks, then looks at where each lies
// along the track.
TEST_P(ShippedTrackTest, StartMarkersStandOnTheTerrainInTheCorridor) {
    const TrackLayout& l = layout();
    for (const Marker* m : {&l.playerStart, &l.playerStartFast}) {
        ASSERT_TRUE(l.terrain.Contains(m->position.x, m->position.z));
        EXPECT_NEAR(m->position.y, Surface(l, m->position), 0.01f);
        CorridorPosition c = l.Corridor(m->position);
        // Half a metre at most from the racing line, so a ride begins on the lane that is kept
        // clear.
        EXPECT_LT(std::fabs(c.offset), 0.5f);
        EXPECT_LE(std::fabs(m->yaw), 25.0f);  // facing down the track
    }
    EXPECT_FLOAT_EQ(l.playerStart.position.z, l.startZ);
    // The fast start is a little before the finish, ahead of the finish gate.
    EXPECT_GT(l.playerStartFast.position.z, l.finishZ - 150.0f);
    EXPECT_LT(l.playerStartFast.position.z, GateZ() - 10.0f);
}

// Measures trees, dangers and poles against the corridor and compares the generator's own
// inCorridor flags with the measured offsets. The lane must be free of trees and dangers alike,
// whichever side of the corridor edge they stand on.
TEST_P(ShippedTrackTest, TheRacingLineIsClearAndTheCorridorLinedWithTrees) {
    const TrackLayout& l = layout();
    // Room to ride the line and steer: nothing solid within 3.5 m of it on either side.
    const float lane = 3.5f;
    // The stretch that has to be clear, from 5 m behind the start up to the finish line. Obstacles
    // beyond either end may stand closer to the line.
    auto between = [&](float z) { return z > l.startZ - 5.0f && z < l.finishZ; };
    int inCorridor = 0;
    // Keyed by -1 for left and 1 for right. A side without trees reads as 0 below, so it fails the
    // count instead of being skipped.
    std::map<int, int> lining;  // per side
    for (const TreePlacement& t : l.trees) {
        CorridorPosition c = l.Corridor(t.position);
        SCOPED_TRACE(::testing::Message() << "tree at " << t.position.x << ", " << t.position.z);
        if (t.inCorridor) {
            ++inCorridor;
            EXPECT_LT(std::fabs(c.offset), c.halfWidth);
            if (between(t.position.z)) {
                // Inside the corridor the crown counts, not the trunk: with a crown radius of 1.5
                // a tree must stand at least 5 m from the line.
                EXPECT_GE(std::fabs(c.offset) - t.crownRadius, lane);
            }
            EXPECT_TRUE(t.solid);
        } else {
            // Outside, only the trunk has to stay behind the edge, so a crown may hang over the
            // corridor.
            EXPECT_GE(std::fabs(c.offset) - t.trunkRadius, c.halfWidth);
            // Only trees within 5 m of the edge count as lining it; the forest further back does
            // not.
            if (std::fabs(c.offset) < c.halfWidth + 5.0f && between(t.position.z))
                ++lining[c.offset < 0.0f ? -1 : 1];
        }
        EXPECT_GT(t.height, 3.0f);
        ASSERT_TRUE(l.terrain.Contains(t.position.x, t.position.z));
        // Trees are set 0.3 m into the ground.
        EXPECT_NEAR(t.position.y, Surface(l, t.position) - 0.3f, 0.01f);
    }
    EXPECT_EQ(inCorridor, desc().treesInCorridor);
    // For a track of 1000 m this asks for 120 trees on either side.
    for (int side : {-1, 1}) EXPECT_GE(lining[side], 0.12f * desc().length) << side;

    int dangersInCorridor = 0;
    for (const DangerPlacement& d : l.dangers) {
        SCOPED_TRACE(::testing::Message() << "danger at " << d.position.x << ", " << d.position.z);
        CorridorPosition c = l.Corridor(d.position);
        float reach = 0.0f;  // how far the shape comes towards the racing line
        if (d.kind == DangerKind::Rock) {
            // Half the longer side times roughly the square root of two covers the corners however
            // the rock is turned. A rock 2 m wide with its middle 5 m from the line reaches to 5 -
            // 1.42 = 3.58, which just clears the lane.
            reach = std::fabs(c.offset) - 0.5f * std::max(d.size.x, d.size.z) * 1.42f;
        } else {
            // A log lies along its z size, turned by yaw in the same sense as Heading: 0 points
            // down +z.
            Vector3 along(std::sin(d.yaw * engine::Mathf::Deg2Rad), 0.0f,
                          std::cos(d.yaw * engine::Mathf::Deg2Rad));
            Vector3 e1 = d.position + along * (0.5f * d.size.z);
            Vector3 e2 = d.position - along * (0.5f * d.size.z);
            float o1 = l.Corridor(e1).offset, o2 = l.Corridor(e2).offset;
            EXPECT_GT(o1 * o2, 0.0f);  // both ends on one side: the log does not cross the line
            // The log is straight, so one of its ends is taken as the nearest point, less half the
            // thickness. Ends at 4.2 and 7 with a thickness of 0.6 leave 3.9.
            reach = std::min(std::fabs(o1), std::fabs(o2)) - 0.5f * d.size.x;
            EXPECT_NEAR(d.position.y - 0.5f * d.size.y, Surface(l, d.position) - 0.1f, 0.6f);
        }
        // Dangers may also stand outside the corridor. Those are left out of the count but not out
        // of the clearance check that follows.
        if (d.inCorridor) {
            ++dangersInCorridor;
            EXPECT_LT(std::fabs(c.offset), c.halfWidth);
        }
        if (between(d.position.z)) {
            EXPECT_GE(reach, lane);
        }
    }
    // Equality means that every rock and log asked for was placed and none was dropped for lack of
    // room.
    EXPECT_EQ(dangersInCorridor, desc().rocks + desc().logs);

    // Marker poles (no colliders) line both edges just outside the corridor.
    std::map<int, int> poles;
    for (const Vector3& pole : l.edgePoles) {
        CorridorPosition c = l.Corridor(pole);
        EXPECT_GE(std::fabs(c.offset), c.halfWidth);
        EXPECT_LT(std::fabs(c.offset), c.halfWidth + 2.0f);
        EXPECT_NEAR(pole.y, Surface(l, pole), 0.01f);
        ++poles[c.offset < 0.0f ? -1 : 1];
    }
    // One pole per 20 m on each side, rounded down: 1050 m asks for 52.
    for (int side : {-1, 1}) EXPECT_GE(poles[side], static_cast<int>(desc().length / 20.0f));
}

// Compares the number of ramps, shake zones and coins with the description, then checks that each
// stands where a rider on the track will reach it.
TEST_P(ShippedTrackTest, RampsTriggersAndCoinsAreWhereTheRideMeetsThem) {
    const TrackLayout& l = layout();
    ASSERT_EQ(static_cast<int>(l.ramps.size()), desc().ramps);
    for (const RampPlacement& r : l.ramps) {
        SCOPED_TRACE(r.position.z);
        CorridorPosition c = l.Corridor(r.position);
        EXPECT_LT(std::fabs(c.offset), 0.5f);  // on the racing line
        EXPECT_NEAR(r.position.y, Surface(l, r.position), 0.1f);
        // Leaves 50 m to gather speed before the first ramp, and 30 m between the last one and the
        // middle of the gate.
        EXPECT_GT(r.position.z, l.startZ + 50.0f);
        EXPECT_LT(r.position.z, GateZ() - 30.0f);
        EXPECT_GT(r.highHeight, r.lowHeight);
        EXPECT_GT(r.pitch, 0.0f);  // lies on the downhill ground
        // Faces along the line.
        auto it =
            std::lower_bound(l.racingLine.begin(), l.racingLine.end(), r.position.z,
                             [](const RacingLinePoint& p, float z) { return p.position.z < z; });
        // The search returns the first sample at or beyond the ramp's z. It must not be the first
        // sample of the line, because the one before it is read next, nor the end, which is no
        // sample at all.
        ASSERT_TRUE(it != l.racingLine.begin() && it != l.racingLine.end());
        EXPECT_NEAR(r.yaw, Heading((it - 1)->position, it->position), 3.0f);
    }

    ASSERT_EQ(static_cast<int>(l.rockShakeZones.size()), desc().rockShakeZones);
    for (const TriggerBox& zone : l.rockShakeZones) {
        CorridorPosition c = l.Corridor(zone.centre);
        EXPECT_GE(zone.size.x, 2.0f * c.halfWidth);  // nobody rides past it
        EXPECT_LT(std::fabs(c.offset), 1.0f);
        float ground = Surface(l, zone.centre);
        // The box starts under the ground and rises more than 3 m above it, so neither a dip nor a
        // small hop carries a rider past it.
        EXPECT_LT(zone.centre.y - 0.5f * zone.size.y, ground);
        EXPECT_GT(zone.centre.y + 0.5f * zone.size.y, ground + 3.0f);
    }

    // Coins come in groups of five, and no group may lose a coin.
    EXPECT_EQ(static_cast<int>(l.coins.size()), 5 * desc().coinGroups);
    for (const Vector3& coin : l.coins) {
        CorridorPosition c = l.Corridor(coin);
        EXPECT_LT(std::fabs(c.offset), c.halfWidth - 2.0f);
        // Height above the ground under the coin itself, since on a slope the bare y says nothing.
        float above = coin.y - Surface(l, coin);
        EXPECT_GT(above, 0.5f);
        EXPECT_LT(above, 1.5f);
        EXPECT_GT(coin.z, l.startZ);
        EXPECT_LT(coin.z, GateZ());
    }
}

// Checks the finish line and its two trigger boxes on every track, then the kickers and plates on
// those that have them.
TEST_P(ShippedTrackTest, EndsInAFinishAreaWithPlatesOnRegularTracks) {
    const TrackLayout& l = layout();
    const FinishArea& f = l.finish;
    EXPECT_FLOAT_EQ(f.finishLineCenter.z, l.finishZ);
    EXPECT_NEAR(f.finishLineCenter.y, Surface(l, f.finishLineCenter), 1e-3f);
    EXPECT_GT(f.destinationArrowTarget.y, f.finishLineCenter.y);
    float corridor = l.racingLine.back().width;
    for (const TriggerBox* box : {&f.finishZone, &f.finishGate}) {
        EXPECT_GE(box->size.x, corridor);
        EXPECT_NEAR(box->centre.x, f.finishLineCenter.x, 0.01f);
        float ground = Surface(l, box->centre);
        EXPECT_LT(box->centre.y - 0.5f * box->size.y, ground);
        EXPECT_GT(box->centre.y + 0.5f * box->size.y, ground + 6.0f);
    }
    // The zone reaches the finish line; the gate comes before it.
    EXPECT_NEAR(f.finishZone.centre.z + 0.5f * f.finishZone.size.z, l.finishZ, 0.01f);
    // Compares the far edge of the gate with the near edge of the zone, so the boxes cannot
    // overlap and a rider has left the gate before the zone begins.
    EXPECT_LT(f.finishGate.centre.z + 0.5f * f.finishGate.size.z,
              f.finishZone.centre.z - 0.5f * f.finishZone.size.z);

    // The bonus track ends here, since the rest reads kickers and plates it must not have.
    if (IsBonus()) {
        EXPECT_FALSE(f.hasPlates);
        EXPECT_FALSE(f.hasRamps);
        for (const auto& layoutPlates : f.layouts) EXPECT_TRUE(layoutPlates.empty());
        return;
    }
    ASSERT_TRUE(f.hasPlates);
    ASSERT_TRUE(f.hasRamps);
    // Two kickers of different heights side by side, their lips on the finish line.
    EXPECT_LT(f.rampLeft.position.x + 0.5f * f.rampLeft.width,
              f.rampRight.position.x - 0.5f * f.rampRight.width);
    EXPECT_NE(f.rampLeft.highHeight, f.rampRight.highHeight);
    for (const RampPlacement* r : {&f.rampLeft, &f.rampRight}) {
        // A ramp's position is the middle of its length, so the lip lies half a length further on.
        EXPECT_NEAR(r->position.z + 0.5f * r->length, l.finishZ, 0.01f);
        EXPECT_LE(std::fabs(r->position.x) + 0.5f * r->width, 0.5f * corridor);
        EXPECT_NEAR(r->position.y, Surface(l, r->position), 0.1f);
    }

    // Goes through the four plate layouts, whose index is the value of PlateLayout.
    for (int order = 0; order < 4; ++order) {
        SCOPED_TRACE(order);
        const auto& plates = f.layouts[order];
        ASSERT_FALSE(plates.empty());
        // The two line layouts use Ruler plates, the other two Darts.
        bool line = order == static_cast<int>(PlateLayout::VerticalLine) ||
                    order == static_cast<int>(PlateLayout::HorizontalLine);
        for (const PlatePlacement& p : plates) {
            EXPECT_EQ(p.type, line ? PlateType::Ruler : PlateType::Darts);
            EXPECT_GE(p.awardAmount, desc().plateBase);
            // The outer edges must fit in the field, not just the middles; the width is measured
            // from the centre of the finish line.
            EXPECT_GE(p.position.z - 0.5f * p.size.z, f.fieldStartZ);
            EXPECT_LE(p.position.z + 0.5f * p.size.z, f.fieldEndZ);
            EXPECT_LE(std::fabs(p.position.x - f.finishLineCenter.x) + 0.5f * p.size.x,
                      0.5f * f.fieldWidth);
            EXPECT_NEAR(p.position.y - 0.5f * p.size.y, Surface(l, p.position), 0.02f);
        }
        // Plates of one layout do not overlap.
        for (std::size_t i = 0; i < plates.size(); ++i)
            for (std::size_t j = i + 1; j < plates.size(); ++j) {
                // Two plates overlap only if they do so in both x and z, so a gap along one axis
                // is enough, and touching edges count as apart. Widths of 2 and 4 need middles at
                // least 3 m apart in x, unless z separates them.
                const auto &a = plates[i], &b = plates[j];
                bool apartX =
                    std::fabs(a.position.x - b.position.x) >= 0.5f * (a.size.x + b.size.x);
                bool apartZ =
                    std::fabs(a.position.z - b.position.z) >= 0.5f * (a.size.z + b.size.z);
                EXPECT_TRUE(apartX || apartZ) << i << " " << j;
            }
    }
    // Along the vertical line, a longer jump pays more.
    const auto& vline = f.Layout(PlateLayout::VerticalLine);
    // Starts at 1 because each plate is compared with the one before it. The list has to be in
    // order of distance, with no two awards equal.
    for (std::size_t i = 1; i < vline.size(); ++i) {
        EXPECT_GT(vline[i].position.z, vline[i - 1].position.z);
        EXPECT_GT(vline[i].awardAmount, vline[i - 1].awardAmount);
    }
}

// The camera stands behind the start and above the ground, looking down the track.
TEST_P(ShippedTrackTest, CameraLightAndSkyShowTheStart) {
    const TrackLayout& l = layout();
    Vector3 start = l.playerStart.position;
    EXPECT_LT(l.camera.position.z, start.z);
    EXPECT_GT(l.camera.position.y, Surface(l, l.camera.position) + 2.0f);
    EXPECT_GT(l.camera.lookAt.z, start.z);
    // The fog is complete before the clipping distance, so the ground fades out instead of ending
    // in a visible edge.
    EXPECT_GT(l.camera.farClip, l.sky.fogEnd);
    EXPECT_GT(l.light.eulerAngles.x, 5.0f);  // shining down onto the slope
    EXPECT_EQ(l.palette.name, desc().palette);
    // The palette's fog, drawn towards the track's own tint of its sky.
    const TrackLook& look = desc().look;
    // The fog takes only 0.8 of the sky's tint: an amount of 0.5 draws it 0.4 of the way from the
    // palette's colour to the tint.
    EXPECT_EQ(l.sky.fog, look.tinted ? engine::Color::Lerp(l.palette.fog, look.skyTint,
                                                           look.skyTintAmount * 0.8f)
                                     : l.palette.fog);
    EXPECT_LT(l.sky.fogStart, l.sky.fogEnd);
    EXPECT_FALSE(l.palette.foliage.empty());
}

INSTANTIATE_TEST_SUITE_P(Tracks, ShippedTrackTest, ::testing::ValuesIn(testing::AllTracks()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // GoogleTest does not want underscores in parameter names, so
                             // "Track_01" becomes "Track01". The names must still differ
                             // afterwards, as duplicates are refused.
                             name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
                             return name;
                         });

// Each sample has the x of the start, and so has the finish, so the run needs no steering. A yaw
// of 0 faces along +z.
TEST(TrackLayoutTest, TheBonusTrackIsAStraightRunAlongZ) {
    const TrackLayout& l = Shipped(testing::kBonusTrack).layout;
    ASSERT_FALSE(l.IsEmpty());
    EXPECT_TRUE(l.isBonusTrack);
    for (const RacingLinePoint& p : l.racingLine)
        EXPECT_FLOAT_EQ(p.position.x, l.playerStart.position.x);
    EXPECT_FLOAT_EQ(l.finish.finishLineCenter.x, l.playerStart.position.x);
    EXPECT_FLOAT_EQ(l.playerStart.yaw, 0.0f);
    // Stricter than the 700 m that the general test asks of this track.
    EXPECT_GT(l.finishZ - l.playerStart.position.z, 1000.0f);
}

// Gathers the extremes over the regular tracks and asks for a minimum spread, so a change to the
// track files cannot make them all alike.
TEST(TrackLayoutTest, TheTracksDifferFromEachOther) {
    std::set<std::string> palettes;
    std::set<std::uint32_t> seeds;
    // The lows start high and the highs start low, so the first track sets both.
    float shortest = INFINITY, longest = 0.0f, flattest = INFINITY, steepest = 0.0f;
    float straightest = INFINITY, curviest = 0.0f;
    int fewest = 1000, most = 0, fewestRamps = 1000, mostRamps = 0;
    for (const std::string& name : testing::RegularTracks()) {
        const Built& b = Shipped(name);
        palettes.insert(b.desc.palette);
        seeds.insert(b.desc.seed);
        shortest = std::min(shortest, b.desc.length);
        longest = std::max(longest, b.desc.length);
        flattest = std::min(flattest, b.desc.slope);
        steepest = std::max(steepest, b.desc.slope);
        // The furthest the racing line gets from x = 0, used as a measure of how curvy the track
        // is.
        float sway = 0.0f;
        for (const auto& p : b.layout.racingLine) sway = std::max(sway, std::fabs(p.position.x));
        straightest = std::min(straightest, sway);
        curviest = std::max(curviest, sway);
        // Counts the dangers outside the corridor as well, but only those trees that stand inside
        // it.
        int obstacles = static_cast<int>(b.layout.dangers.size()) + b.desc.treesInCorridor;
        fewest = std::min(fewest, obstacles);
        most = std::max(most, obstacles);
        fewestRamps = std::min(fewestRamps, static_cast<int>(b.layout.ramps.size()));
        mostRamps = std::max(mostRamps, static_cast<int>(b.layout.ramps.size()));
    }
    EXPECT_GE(palettes.size(), 5u);
    // The set drops duplicates, so it reaches this size only if no two regular tracks share a
    // seed.
    EXPECT_EQ(seeds.size(), static_cast<std::size_t>(testing::kRegularTracks));
    EXPECT_GE(longest - shortest, 600.0f);
    EXPECT_GE(steepest - flattest, 5.0f);
    EXPECT_GE(curviest - straightest, 15.0f);
    // A ratio, not a difference: if the emptiest track has 6 obstacles, the fullest needs at least
    // 12.
    EXPECT_GE(most, 2 * fewest);
    EXPECT_GE(mostRamps - fewestRamps, 3);
}

}  // namespace
}  // namespace fw::content
