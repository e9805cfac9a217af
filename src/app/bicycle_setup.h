#pragma once
// Stands in for the lobby's bicycle carousel and upgrade buttons on the command line (for tests,
// bots and measurements): once the bicycle services of the main scene are there, selects the
// asked bicycle in the catalogue and buys the asked upgrades for it through the upgrade store,
// paid as after a rewarded advert (no coins are taken), before the first ride starts.
#include "contracts/game/cycle_id.h"
#include "platform/behaviour.h"

#include <optional>
#include <string>

namespace fw {

// What the command line asks for.
struct BicycleRequest {
    std::optional<CycleId> bicycle;
    int speedUpgrades = 0;
    int handlingUpgrades = 0;
    int finishBonusUpgrades = 0;

    // Reads "speed=N", "handling=N" or "finish=N" (N from 0 to 1000) into the counts; an error
    // text for anything else, empty when it was read.
    std::string AddUpgrades(const std::string& text);
};

class BicycleSetup : public engine::Behaviour {
public:
    BicycleRequest request;

    void Update() override;
    bool done() const { return done_; }

private:
    bool done_ = false;
};

}  // namespace fw
