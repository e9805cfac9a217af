#pragma once
// The win screen of an ordinary track as the in-game screen hands over to it: the track, the
// place and the knock-offs, the reward while the finish-coins system counts it, then Show. Load
// is raised once the screen has slid in (the end-of-race sound and light react to it).
#include "platform/event.h"

#include <functional>

namespace fw {

class IFinishCoinsSystem;
class IWallet;

class IDebreifingController {
public:
    virtual ~IDebreifingController() = default;

    virtual IDebreifingController& SetTrack(int track) = 0;
    virtual IDebreifingController& SetPlace(int place) = 0;
    virtual IDebreifingController& SetKnocks(int knocks) = 0;
    virtual IDebreifingController& SetReward(int coins) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual engine::Event<>& Load() = 0;

    virtual void SetWallet(IWallet* value) = 0;
    virtual void SetFinishCoinsSystem(IFinishCoinsSystem* value) = 0;
};

}  // namespace fw
