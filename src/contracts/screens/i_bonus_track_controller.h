#pragma once
// The bonus-track progress screen as the BonusTrack test's variants drive it: show the screen,
// or skip it and ask for the next level at once.
namespace fw {

class IBonusTrackController {
public:
    virtual ~IBonusTrackController() = default;

    virtual void ShowView() = 0;
    virtual void RequestNextLevel() = 0;
};

}  // namespace fw
