#pragma once
#include "contracts/shell/scene_track.h"

#include <string>
#include <vector>

namespace fw {

// The game's tracks as the main scene hands them to the scene manager: the regular tracks in
// play order, the bonus track and the short test track. The track scenes are registered under
// exactly these names.
struct TrackList {
    static constexpr int kRegularTrackCount = 20;
    static constexpr const char* kBonusTrackName = "Track_Bonus";
    static constexpr const char* kTestTrackName = "Track_Test";

    // "Track_01" ... "Track_20" for 1 ... 20; empty outside that range.
    static std::string RegularTrackName(int number);
    static TrackList Standard();

    std::vector<SceneTrack> regular;
    SceneTrack bonus;
    SceneTrack test;
};

}  // namespace fw
