#pragma once
// The track scenes the game ships: twenty regular tracks, the bonus track and the test track.
#include <fmt/format.h>

#include <string>
#include <vector>

namespace fw::content::testing {

inline constexpr int kRegularTracks = 20;
inline constexpr const char* kBonusTrack = "Track_Bonus";
inline constexpr const char* kTestTrack = "Track_Test";

inline std::vector<std::string> RegularTracks() {
    std::vector<std::string> names;
    for (int i = 1; i <= kRegularTracks; ++i) names.push_back(fmt::format("Track_{:02}", i));
    return names;
}

inline std::vector<std::string> AllTracks() {
    auto names = RegularTracks();
    names.push_back(kBonusTrack);
    names.push_back(kTestTrack);
    return names;
}

}  // namespace fw::content::testing
