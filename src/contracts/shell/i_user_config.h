#pragma once
#include "platform/event.h"

namespace fw {

// The player's stored core progress and switches.
class IUserConfig {
public:
    virtual ~IUserConfig() = default;

    // Whether interstitials may show on the first track of a run: the InterFirst test's
    // variants set it, the ads manager reads it.
    static inline bool IsInterstitialShowingAtFirstTrack = false;

    // Each carries the switch's new state.
    virtual engine::Event<bool>& ChangeSoundStatus() = 0;
    virtual engine::Event<bool>& ChangeVibroStatus() = 0;

    virtual bool TapticIsActive() const = 0;
    virtual bool SoundIsActive() const = 0;
    virtual int PlayerMoneyValue() const = 0;
    // The highest regular level finished, 0 when none; the level to play is always one more.
    virtual int LevelFinishedId() const = 0;
    virtual bool IsRateUSiOSShowed() const = 0;
    virtual int BicycleType() const = 0;

    virtual void SetSoundActiveStatus(bool isActive) = 0;
    virtual void SetVibroActiveStatus(bool isActive) = 0;
};

}  // namespace fw
