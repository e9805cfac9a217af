#pragma once
// Turns a track's data into its layout. Deterministic: the same desc gives the same layout on
// every run, drawn from the engine's xorshift generator seeded by the desc.
#include "content/track/track_description.h"
#include "content/track/track_layout.h"

namespace fw::content {

class TrackGenerator {
public:
    // An invalid desc gives an empty layout (no terrain, nothing placed).
    static TrackLayout Generate(const TrackDescription& desc);
    // The track's own look over its palette's: trees, forest, sun, fog and sky (nothing the
    // ride touches).
    static void ApplyLook(const TrackLook& look, std::uint32_t seed, TrackLayout& layout);

    // Fixed proportions of every track, in metres.
    static constexpr float kCellSize = 1.0f;            // terrain sample spacing
    static constexpr float kRunUp = 40.0f;              // slope kept behind the start marker
    static constexpr float kRunOut = 100.0f;            // terrain beyond the finish line
    static constexpr float kLineStep = 5.0f;            // spacing of the racing line's samples
    static constexpr float kClearLane = 4.0f;           // kept free of trees and dangers each side
    static constexpr float kGateDistance = 40.0f;       // finish gate before the finish line
    static constexpr float kBannerDistance = 20.0f;     // start banner after the start marker
    static constexpr float kFastStartDistance = 70.0f;  // fast start marker before the finish
    static constexpr float kFinishStraight = 90.0f;     // the corridor runs straight along +z here
    static constexpr float kFinishFlat = 35.0f;         // level ground before the finish line
    static constexpr float kFieldLength = 55.0f;        // level plate field beyond it
    static constexpr float kBankWidth = 24.0f;
    static constexpr float kForestDepth = 60.0f;  // forest beyond the top of the banks
};

}  // namespace fw::content
