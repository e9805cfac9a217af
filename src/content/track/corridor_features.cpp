/*
 * Draws the corridor's ramps, obstacles and shake zones from seeded random streams and appends
 * them to the layout. PlaceRamps has to run before PlaceCorridorObstacles, because the obstacles
 * are tested against the lanes and spots it records in the shared occupancy. Trees, rocks and logs
 * try random spots, and each one placed is recorded so that the next keeps its distance. Shake
 * zones neither read nor change the occupancy.
 */
#include "content/track/corridor_features.h"

#include "content/track/track_generator.h"
#include "content/track/track_noise.h"

#include <algorithm>
#include <cmath>

namespace fw::content {

using engine::Vector3;
using engine::Xorshift128;
using engine::Mathf::Rad2Deg;
using G = TrackGenerator;

void CorridorFeatures::PlaceRamps(TrackLayout& layout) {
    int n = description_.ramps;
    float lo = shape_.FeatureStart() + 20.0f, hi = shape_.FeatureEnd() - 30.0f;
    if (n <= 0 || hi <= lo) return;
    Xorshift128 rng = MakeTrackStream(description_.seed, TrackStream::Ramps);
    float span = (hi - lo) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // One ramp per equal slot, in the slot's middle half. With lo = 0, hi = 200 and two ramps
        // they land in 25 to 75 and 125 to 175, so neighbours are at least half a slot apart.
        float z = lo + span * (static_cast<float>(i) + 0.5f + rng.Range(-0.25f, 0.25f));
        RampPlacement r;
        r.position = terrain_.Ground(shape_.X(z), z);
        r.position.y -= 0.05f;  // sunk a little so that no seam opens on the slope
        r.yaw = shape_.Heading(z) * Rad2Deg;
        r.pitch = terrain_.PitchAt(z);
        r.width = 7.0f;
        r.length = 8.0f;
        r.lowHeight = 0.0f;
        r.highHeight = description_.rampHeight * rng.Range(0.85f, 1.15f);
        layout.ramps.push_back(r);
        // Two records serve two tests: the ramp's z feeds OutsideRampLanes and RampZ, the 5 m spot
        // below feeds Clear.
        occupancy_.AddRamp(z);
        occupancy_.Add(r.position.x, z, 5.0f);
    }
}

// Tries up to 60 random spots. z and offset are overwritten by failed tries too, so callers may
// use them only when this returns true.
bool CorridorFeatures::DrawCorridorSpot(Xorshift128& rng, float radius, float spacing, float& z,
                                        float& offset) const {
    float lo = shape_.FeatureStart(), hi = shape_.FeatureEnd();
    if (hi <= lo) return false;
    for (int attempt = 0; attempt < 60; ++attempt) {
        z = rng.Range(lo, hi);
        float hw = shape_.HalfWidth(z);
        float inner = G::kClearLane + radius + 0.5f, outer = hw - radius - 1.0f;
        // The corridor is too narrow at this z for the radius plus the clear lane; another z may
        // still do.
        if (outer <= inner) continue;
        offset = rng.Range(inner, outer) * (rng.value() < 0.5f ? -1.0f : 1.0f);
        if (!occupancy_.OutsideRampLanes(z, offset, radius)) continue;
        Vector3 p = terrain_.AcrossAt(z, offset);
        if (!occupancy_.Clear(p.x, p.z, radius + spacing)) continue;
        return true;
    }
    return false;
}

// Trees, rocks and logs share one stream, so a change to the number of trees also moves the rocks
// and logs after them.
void CorridorFeatures::PlaceCorridorObstacles(TrackLayout& layout) {
    Xorshift128 rng = MakeTrackStream(description_.seed, TrackStream::Obstacles);
    for (int i = 0; i < description_.treesInCorridor; ++i) {
        TreePlacement t;
        t.height = rng.Range(7.0f, 11.0f);
        t.crownRadius = t.height * 0.26f;
        t.trunkRadius = 0.3f;
        t.pine = rng.value() < layout.palette.pineShare;
        t.shade = rng.Range(0, static_cast<int>(layout.palette.foliage.size()));
        float z, offset;
        // Sixty failed tries end the trees, not the method: rocks and logs still get their turn.
        if (!DrawCorridorSpot(rng, t.crownRadius, 6.0f, z, offset)) break;
        t.position = terrain_.AcrossAt(z, offset);
        t.position.y -= 0.3f;
        t.inCorridor = true;
        t.solid = true;
        layout.trees.push_back(t);
        occupancy_.Add(t.position.x, t.position.z, t.crownRadius);
    }
    for (int i = 0; i < description_.rocks; ++i) {
        float radius = rng.Range(0.7f, 1.5f);
        float z, offset;
        if (!DrawCorridorSpot(rng, radius, 6.0f, z, offset)) break;
        DangerPlacement d;
        d.kind = DangerKind::Rock;
        d.size =
            Vector3(2.0f * radius * rng.Range(0.95f, 1.25f), 2.0f * radius * rng.Range(0.6f, 0.85f),
                    2.0f * radius * rng.Range(0.95f, 1.25f));
        d.position = terrain_.AcrossAt(z, offset) + Vector3(0.0f, d.size.y * 0.3f, 0.0f);
        d.yaw = rng.Range(0.0f, 360.0f);
        d.inCorridor = true;
        layout.dangers.push_back(d);
        // The widest horizontal draw is 2.5 times the radius, so half of it, 1.25 times the
        // radius, covers the rock along either axis.
        occupancy_.Add(d.position.x, d.position.z, radius * 1.25f);
    }
    for (int i = 0; i < description_.logs; ++i) PlaceLog(layout, rng);
}

void CorridorFeatures::PlaceLog(TrackLayout& layout, Xorshift128& rng) {
    float lo = shape_.FeatureStart(), hi = shape_.FeatureEnd();
    if (hi <= lo) return;
    for (int attempt = 0; attempt < 60; ++attempt) {
        float z = rng.Range(lo, hi);
        float hw = shape_.HalfWidth(z);
        float side = rng.value() < 0.5f ? -1.0f : 1.0f;
        float radius = rng.Range(0.35f, 0.5f);
        float inner = G::kClearLane + radius + 1.0f;
        // The cap keeps the outer end at least 0.5 m inside the edge before the shift below. With
        // 7 m between inner and the edge, a draw of 8 is cut to 6.5; the slack is then 0.5, and
        // the log may slide out by at most that.
        float length = std::min(rng.Range(5.0f, 8.5f), hw - inner - 0.5f);
        if (length < 3.0f) continue;
        float slack = hw - inner - length;
        float innerEnd = inner + rng.Range(0.0f, std::max(0.0f, slack));
        float mid = side * (innerEnd + 0.5f * length);
        // Taking half the length off the middle's offset gives back the inner end, the part of the
        // log nearest the racing line.
        if (!occupancy_.OutsideRampLanes(z, std::fabs(mid) - 0.5f * length, radius)) continue;
        Vector3 a = terrain_.AcrossAt(z, side * innerEnd);
        Vector3 b = terrain_.AcrossAt(z, side * (innerEnd + length));
        Vector3 centre = (a + b) * 0.5f;
        if (!occupancy_.Clear(centre.x, centre.z, 0.5f * length + 5.0f)) continue;
        DangerPlacement d;
        d.kind = DangerKind::Log;
        d.size = Vector3(2.0f * radius, 2.0f * radius, length);
        // Local z along the log, pointing from its inner to its outer end.
        Vector3 dir = b - a;
        d.yaw = std::atan2(dir.x, dir.z) * Rad2Deg;
        d.position = centre + Vector3(0.0f, radius - 0.1f, 0.0f);
        // Positive when the outer end lies lower than the inner one: a drop of 1 m over 1 m gives
        // 45 degrees.
        d.pitch = std::atan2(a.y - b.y, std::hypot(dir.x, dir.z)) * Rad2Deg;
        d.inCorridor = true;
        layout.dangers.push_back(d);
        occupancy_.Add(centre.x, centre.z, 0.5f * length);
        return;
    }
}

void CorridorFeatures::PlaceShakeZones(TrackLayout& layout) const {
    int n = description_.rockShakeZones;
    float lo = shape_.FeatureStart(), hi = shape_.FeatureEnd();
    if (n <= 0 || hi <= lo) return;
    Xorshift128 rng = MakeTrackStream(description_.seed, TrackStream::Shake);
    float span = (hi - lo) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // Staying within 0.2 to 0.8 of its slot keeps a zone at least 0.4 of a slot from the next.
        float z = lo + span * (static_cast<float>(i) + rng.Range(0.2f, 0.8f));
        float hw = shape_.HalfWidth(z);
        TriggerBox box;
        box.centre = terrain_.Ground(shape_.X(z), z) + Vector3(0.0f, 5.0f, 0.0f);
        // Reaches 5 m past the corridor on both sides, and from 2 m below the ground point to 12 m
        // above it.
        box.size = Vector3(2.0f * hw + 10.0f, 14.0f, 8.0f);
        box.yaw = shape_.Heading(z) * Rad2Deg;
        layout.rockShakeZones.push_back(box);
        // Boulders on the banks above the zone are what shakes loose.
        int boulders = rng.Range(3, 6);
        for (int b = 0; b < boulders; ++b) {
            float side = b % 2 == 0 ? -1.0f : 1.0f;
            float along = z + rng.Range(-10.0f, 10.0f);
            // The half width is taken at the boulder's own z, not the zone's, so it lies 4 to 14 m
            // outside the edge even where the corridor changes width.
            float offset = side * (shape_.HalfWidth(along) + rng.Range(4.0f, 14.0f));
            DangerPlacement d;
            d.kind = DangerKind::Rock;
            float size = rng.Range(1.8f, 3.6f);
            d.size = Vector3(size * rng.Range(0.9f, 1.2f), size * rng.Range(0.6f, 0.9f),
                             size * rng.Range(0.9f, 1.2f));
            d.position = terrain_.AcrossAt(along, offset) + Vector3(0.0f, d.size.y * 0.25f, 0.0f);
            d.yaw = rng.Range(0.0f, 360.0f);
            d.inCorridor = false;
            layout.dangers.push_back(d);
        }
    }
}

}  // namespace fw::content
