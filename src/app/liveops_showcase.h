#pragma once
// Opens one live-operations screen as soon as the first track is ready, so a player (or a
// screenshot) can see it before the screens that open it exist: a rewarded or interstitial
// advert, the pause panel with its native advert, the exit panel, the rating dialog, or the
// in-game screen's settings panel.
#include "platform/behaviour.h"

#include <string>

namespace fw {

class LiveOpsShowcase : public engine::Behaviour {
public:
    // "rewarded", "interstitial", "pause", "exit", "rate" or "settings".
    std::string what;

    static bool IsKnown(const std::string& name);

    void Update() override;

private:
    void Open();
    void OpenSettings();
    bool waiting_ = false;
    bool opened_ = false;
};

}  // namespace fw
