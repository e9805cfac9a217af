#pragma once
#include <string>
#include <utility>

namespace fw {

// One track as scene data: the scene that is loaded, activated and unloaded by that name.
struct SceneTrack {
    SceneTrack() = default;
    explicit SceneTrack(std::string sceneName, bool isBonusTrack = false)
        : sceneName(std::move(sceneName)), isBonusTrack(isBonusTrack) {}

    // The loader never reads this flag: which slot a track fills decides whether it is the bonus.
    bool IsBonusTrack() const { return isBonusTrack; }

    std::string sceneName;
    bool isBonusTrack = false;
};

}  // namespace fw
