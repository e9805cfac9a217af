#pragma once
// The bonus-track progress screen as the BonusTrack test's variants drive it: show the screen,
// or skip it and ask for the next level at once. Show runs the test's decision; the win screens
// call it when their payout has ended.
namespace fw {

class IBonusTrackCounter;
class ILevelController;
class ISceneManager;

class IBonusTrackController {
public:
    virtual ~IBonusTrackController() = default;

    virtual void Show() = 0;
    virtual void ShowView() = 0;
    virtual void Hide() = 0;
    virtual void RequestNextLevel() = 0;

    virtual void SetLevelController(ILevelController* value) = 0;
    virtual void SetBonusTrackCounter(IBonusTrackCounter* value) = 0;
    virtual void SetSceneManager(ISceneManager* value) = 0;
};

}  // namespace fw
