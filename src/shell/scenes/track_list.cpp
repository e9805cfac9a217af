/*
 * Builds the standard track list, with the regular names generated from their numbers and the
 * bonus and test names taken from constants.
 */
#include "shell/scenes/track_list.h"

#include <fmt/format.h>

namespace fw {

std::string TrackList::RegularTrackName(int number) {
    if (number < 1 || number > kRegularTrackCount) return {};
    // Pads to two digits, so 7 gives "Track_07".
    return fmt::format("Track_{:02}", number);
}

TrackList TrackList::Standard() {
    TrackList list;
    for (int i = 1; i <= kRegularTrackCount; ++i) list.regular.emplace_back(RegularTrackName(i));
    list.bonus = SceneTrack(kBonusTrackName, true);
    list.test = SceneTrack(kTestTrackName);
    return list;
}

}  // namespace fw
