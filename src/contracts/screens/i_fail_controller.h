#pragma once
// The fail screen of an ordinary track as the in-game screen hands over to it (the track, then
// Show), with the services the coordinator hands it and the finish-plate container of every
// newly loaded track (a revive brings the plates' values up to date).
namespace fw {

class IFinishPlateContainer;
class ILevelController;
class IPlayController;
class ISceneManager;

class IFailController {
public:
    virtual ~IFailController() = default;

    virtual IFailController& SetTrack(int track) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void RestartLevel() = 0;

    virtual void SetLevelController(ILevelController* value) = 0;
    virtual void SetSceneManager(ISceneManager* value) = 0;
    virtual void SetPlayController(IPlayController* value) = 0;
    virtual void SetFinishPlateContainer(IFinishPlateContainer* value) = 0;
};

}  // namespace fw
