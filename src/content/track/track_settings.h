#pragma once
// The settings a track scene carries for the rest of the game: which track it is, the ride's
// tuning values, the rivals' path settings and where the finish line lies. While enabled it also
// gives the world the track's sky, fog and ambient light and the scene's physics step.
#include "content/track/track_layout.h"
#include "platform/behaviour.h"

#include <memory>
#include <string>

namespace fw::content {

class TrackSettings final : public engine::Behaviour {
public:
    void SetLayout(const TrackLayout& layout);

    const std::string& SceneName() const { return sceneName; }
    bool IsBonusTrack() const { return isBonusTrack; }
    const TrackTuning& Tuning() const { return tuning; }
    const TrackPathSettings& Paths() const { return paths; }
    float StartZ() const { return startZ; }
    float FinishZ() const { return finishZ; }
    const SkySettings& Sky() const { return sky; }
    const LightSettings& Light() const { return light; }
    // The whole layout the track was built from (racing line, obstacles), for whatever rides
    // or watches the track; null before SetLayout.
    const TrackLayout* Layout() const { return layout.get(); }

    void OnEnable() override;

    // Gives the renderer a track's sky, fog and ambient light (nothing without an application):
    // what an enabled track does, and what a scene that only shows a track does when built.
    static void ApplySky(const SkySettings& sky, const LightSettings& light);

private:
    std::string sceneName;
    bool isBonusTrack = false;
    TrackTuning tuning;
    TrackPathSettings paths;
    float startZ = 0.0f;
    float finishZ = 0.0f;
    SkySettings sky;
    LightSettings light;
    std::shared_ptr<const TrackLayout> layout;
};

}  // namespace fw::content
