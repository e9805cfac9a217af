#pragma once
// A variant of the BonusTrack test: switches bonus tracks on and shows the bonus-track progress
// screen.
#include "contracts/liveops/decision.h"
#include "platform/object.h"

namespace fw {

class IBonusTrackCounter;
class IGame;

class BonusTrackEnabledDecision : public Decision {
public:
    void Awake() override;
    void Execute() override;

private:
    engine::Ref<IGame> game;
    engine::Ref<IBonusTrackCounter> bonusTrackCounter;
};

}  // namespace fw
