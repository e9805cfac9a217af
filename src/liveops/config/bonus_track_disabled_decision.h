#pragma once
// A variant of the BonusTrack test: switches bonus tracks off and skips the bonus-track progress
// screen and asks it for the next level at once.
#include "contracts/liveops/decision.h"
#include "platform/object.h"

namespace fw {

class IBonusTrackCounter;
class IGame;

class BonusTrackDisabledDecision : public Decision {
public:
    void Awake() override;
    void Execute() override;

private:
    engine::Ref<IGame> game;
    engine::Ref<IBonusTrackCounter> bonusTrackCounter;
};

}  // namespace fw
