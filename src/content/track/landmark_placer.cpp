/*
 * Turns a track's data and palette into landmark placements along the course, placed by z and by
 * an offset measured from the corridor's edge. The regular rows of boards and lamps involve no
 * chance, while the pylons, cabins, bridges and outcrops share one random stream, so a changed
 * count of one kind moves the kinds placed after it. Ramps have to be in the layout before the
 * landmarks, because bridges keep clear of them.
 */
#include "content/track/landmark_placer.h"

#include "content/track/track_generator.h"
#include "content/track/track_noise.h"

#include <algorithm>
#include <cmath>

namespace fw::content {

using engine::Vector3;
using engine::Xorshift128;
using engine::Mathf::Rad2Deg;
using G = TrackGenerator;

// Builds the placement that the other methods then adjust: ground position, yaw in degrees along
// the course, and the side taken from the sign of the offset. An offset of 0, as a bridge has,
// counts as side 1.
LandmarkPlacement LandmarkPlacer::At(LandmarkKind kind, float z, float offset, float size) const {
    LandmarkPlacement l;
    l.kind = kind;
    l.position = terrain_.AcrossAt(z, offset);
    l.yaw = shape_.Heading(z) * Rad2Deg;
    l.size = size;
    l.side = offset < 0.0f ? -1.0f : 1.0f;
    return l;
}

LandmarkKind LandmarkPlacer::TracksideKind(const TrackPalette& palette) const {
    using T = TrackPalette::Trackside;
    // The track's own choice wins; any text that is not one of the four names falls through to the
    // palette's kind.
    const std::string& chosen = description_.look.trackside;
    T kind = chosen == "boards"    ? T::Boards
             : chosen == "flags"   ? T::Flags
             : chosen == "fences"  ? T::Fences
             : chosen == "banners" ? T::Banners
                                   : palette.trackside;
    switch (kind) {
        case T::Flags:
            return LandmarkKind::Flag;
        case T::Fences:
            return LandmarkKind::Fence;
        case T::Banners:
            return LandmarkKind::Banner;
        case T::Boards:
            break;
    }
    return LandmarkKind::Board;
}

void LandmarkPlacer::PlaceBoardsAndLamps(TrackLayout& layout) const {
    const float gateZ = shape_.Length() - G::kGateDistance;
    const LandmarkKind kind = TracksideKind(layout.palette);
    int index = 0;
    // The index advances once per distance, not per board, so the two boards facing each other
    // carry the same variant.
    for (float z = 30.0f; z < gateZ - 20.0f; z += kBoardSpacing, ++index)
        for (float side : {-1.0f, 1.0f}) {
            LandmarkPlacement board = At(kind, z, side * (shape_.HalfWidth(z) + 2.6f), 1.0f);
            board.variant = index;
            layout.landmarks.push_back(board);
        }
    if (!layout.palette.lamps) return;
    float side = -1.0f;
    for (float z = 15.0f; z < gateZ - 6.0f; z += kLampSpacing, side = -side) {
        LandmarkPlacement lamp =
            At(LandmarkKind::Lamp, z, side * (shape_.HalfWidth(z) + 1.8f), 1.0f);
        layout.landmarks.push_back(lamp);
        // The position is also kept in a list of its own, from which the terrain painter lights
        // the ground around each lamp.
        layout.lamps.push_back(lamp.position);
    }
}

void LandmarkPlacer::PlaceLandmarks(TrackLayout& layout) const {
    const TrackLandmarks& want = description_.landmarks;
    Xorshift128 rng = MakeTrackStream(description_.seed, TrackStream::Landmarks);
    const float L = shape_.Length();
    const float gateZ = L - G::kGateDistance;
    // Tells whether a ramp lies less than 45 m away along z; the sideways distance plays no part.
    auto nearRamp = [&](float z) {
        return std::any_of(layout.ramps.begin(), layout.ramps.end(), [&](const RampPlacement& r) {
            return std::fabs(r.position.z - z) < 45.0f;
        });
    };

    for (int line = 0; line < want.pylons; ++line) {
        float side = (line % 2 == 0) == (rng.value() < 0.5f) ? -1.0f : 1.0f;
        float extra = rng.Range(18.0f, 26.0f);
        float startZ = shape_.ZMin() + rng.Range(0.0f, 20.0f);
        // Remembers where this line starts in the shared list, so that its cable is not joined to
        // landmarks added earlier.
        std::size_t first = layout.landmarks.size();
        for (float z = startZ; z < shape_.ZMax() - 10.0f; z += kPylonSpacing)
            layout.landmarks.push_back(
                At(LandmarkKind::Pylon, z, side * (shape_.HalfWidth(z) + extra), 11.0f));
        // Each tower carries the cable on to the next one.
        for (std::size_t i = first; i + 1 < layout.landmarks.size(); ++i)
            layout.landmarks[i].reach = layout.landmarks[i + 1].position;
        // The last tower reaches to its own position, which leaves its cable without length.
        if (layout.landmarks.size() > first)
            layout.landmarks.back().reach = layout.landmarks.back().position;
    }
    for (int i = 0; i < want.cabins; ++i) {
        // Cuts the course up to the gate into equal stretches and keeps each cabin in the middle
        // of its own. With the gate at 900 m and three cabins, the second lies between 360 and 540
        // m.
        float z = (static_cast<float>(i) + rng.Range(0.2f, 0.8f)) * gateZ /
                  static_cast<float>(want.cabins);
        float side = rng.value() < 0.5f ? -1.0f : 1.0f;
        LandmarkPlacement cabin =
            At(LandmarkKind::Cabin, z, side * (shape_.HalfWidth(z) + rng.Range(11.0f, 17.0f)),
               rng.Range(0.85f, 1.2f));
        cabin.yaw += rng.Range(-25.0f, 25.0f);
        cabin.position.y -= 0.4f;
        cabin.variant = i;
        layout.landmarks.push_back(cabin);
    }
    for (int i = 0; i < want.bridges; ++i) {
        float lo = shape_.FeatureStart() + 40.0f, hi = gateZ - 80.0f;
        // On a short track no room is left between the first features and the gate, and the
        // bridges are dropped.
        if (hi <= lo) break;
        float z =
            lo + (hi - lo) * (static_cast<float>(i) + 0.5f) / static_cast<float>(want.bridges);
        // Slides the bridge towards the finish in steps of 25 m, at most 200 m, until no ramp is
        // near. If one still is, or the bridge has passed the upper limit, it is left out.
        for (int attempt = 0; attempt < 8 && nearRamp(z); ++attempt) z += 25.0f;
        if (nearRamp(z) || z >= hi) continue;
        // The deck spans the corridor high above the riders, on piers beyond its edges.
        LandmarkPlacement bridge =
            At(LandmarkKind::Bridge, z, 0.0f, 2.0f * shape_.HalfWidth(z) + 12.0f);
        layout.landmarks.push_back(bridge);
    }
    for (int i = 0; i < want.outcrops; ++i) {
        float z = rng.Range(shape_.ZMin() + 20.0f, shape_.ZMax() - 20.0f);
        float side = rng.value() < 0.5f ? -1.0f : 1.0f;
        LandmarkPlacement rock =
            At(LandmarkKind::Outcrop, z, side * (shape_.HalfWidth(z) + rng.Range(16.0f, 34.0f)),
               rng.Range(3.5f, 7.5f));
        rock.yaw = rng.Range(0.0f, 360.0f);
        rock.variant = rng.Range(0, 4);
        layout.landmarks.push_back(rock);
    }
}

}  // namespace fw::content
