#pragma once
// The result screens of a bonus track as the in-game screen hands over to them: the bonus win
// screen (shown three seconds after the finish; it reads its values from its services, and a
// tester may write others over them once it shows) and the bonus fail screen (given the bonus
// track or a ready caption, the distance ridden and the reward). The special offer is the other
// screen the bicycle popup may open instead of the lobby.
#include "contracts/game/cycle_id.h"
#include "platform/event.h"

#include <string>

namespace fw {

class IBonusBonusTrackRewardCounter;
class IBonusTrackCounter;
class IBicyclesDictionary;
class IFinishCoinsSystem;
class IFinishPlateContainer;
class ILevelController;
class IPlayController;
class ISceneManager;
class IWallet;

class IBonusDebreifingController {
public:
    virtual ~IBonusDebreifingController() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual engine::Event<>& Load() = 0;
    // What the screen shows; Show itself sets all three from the services.
    virtual IBonusDebreifingController& SetTrack(int bonusTrack) = 0;
    // Distance in metres.
    virtual IBonusDebreifingController& SetDistance(int metres) = 0;
    virtual IBonusDebreifingController& SetReward(int coins) = 0;

    virtual void SetBonusBonusTrackRewardCounter(IBonusBonusTrackRewardCounter* value) = 0;
    virtual void SetFinishCoinsSystem(IFinishCoinsSystem* value) = 0;
    virtual void SetLevelController(ILevelController* value) = 0;
    virtual void SetWallet(IWallet* value) = 0;
};

class IBonusFailController {
public:
    virtual ~IBonusFailController() = default;
    virtual IBonusFailController& SetTrack(int bonusTrack) = 0;
    // A ready caption, written to the track label unchanged.
    virtual IBonusFailController& SetTrack(const std::string& caption) = 0;
    // Distance in metres.
    virtual IBonusFailController& SetDistance(int metres) = 0;
    virtual IBonusFailController& SetReward(int coins) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    virtual void SetLevelController(ILevelController* value) = 0;
    virtual void SetBonusTrackCounter(IBonusTrackCounter* value) = 0;
    virtual void SetSceneManager(ISceneManager* value) = 0;
    virtual void SetWallet(IWallet* value) = 0;
    virtual void SetPlayController(IPlayController* value) = 0;
    virtual void SetFinishPlateContainer(IFinishPlateContainer* value) = 0;
};

class ISpecialOfferController {
public:
    virtual ~ISpecialOfferController() = default;
    // Opens the offer of the given locked bicycle.
    virtual void ShowOffer(CycleId bicycle) = 0;
    virtual void Hide() = 0;
    // How often the offer was declined in this run (the bicycle popup stops after three).
    virtual int CancelSessionCounter() const = 0;

    virtual void SetLevelController(ILevelController* value) = 0;
    virtual void SetBicyclesDictionary(IBicyclesDictionary* value) = 0;
    virtual void SetPlayController(IPlayController* value) = 0;
    virtual void SetWallet(IWallet* value) = 0;
};

}  // namespace fw
