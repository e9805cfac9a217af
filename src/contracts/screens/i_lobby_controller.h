#pragma once
// The lobby as the other screens reach it: Show asks for the lobby (or the special offer the
// bicycle popup prefers) as soon as the next track is ready; ShowView opens the lobby itself;
// TryPlay starts the race on the shown bicycle. The coordinator hands it its services.
#include <functional>

namespace fw {

class IBicyclesDictionary;
class IFinishCoinsSystem;
class IImprovementsStore;
class ILevelController;
class IPlayController;
class IUserConfig;
class IWallet;

class ILobbyController {
public:
    virtual ~ILobbyController() = default;

    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void ShowView() = 0;
    virtual void HideView() = 0;
    virtual void TryPlay() = 0;
    virtual bool IsActive() const = 0;
    // Whether play was pressed since the lobby was last shown: an answer of the bicycle popup
    // that comes later must not open the special offer over the race.
    virtual bool IsRideStarted() const = 0;
    // Runs once when the lobby has finished showing (or hiding), then is cleared.
    virtual void OnComplete(std::function<void()> callback) = 0;

    virtual void SetUserConfig(IUserConfig* value) = 0;
    virtual void SetLevelController(ILevelController* value) = 0;
    virtual void SetImprovementsStore(IImprovementsStore* value) = 0;
    virtual void SetBicyclesDictionary(IBicyclesDictionary* value) = 0;
    virtual void SetWallet(IWallet* value) = 0;
    virtual void SetPlayController(IPlayController* value) = 0;
    virtual void SetFinishCoinsSystem(IFinishCoinsSystem* value) = 0;
};

}  // namespace fw
