#pragma once
// Stands in, while the game has no in-game screen and no screen coordinator, for their part in
// the result screens: hands the race's services to the win, fail and progress screens when a
// track is ready, and hands over to them at the end of a ride (the win screen with the track, the
// place, the knock-offs and the reward as the plates pay; the fail screen with the track; after a
// bonus track, whose own screens are not there either, the progress screen). Each part stands
// down by itself once the screen that owns it is in the screen scenario.
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"

#include <vector>

namespace fw {

class IMenu;
class ILevelController;

class ScreenHandOver : public engine::Behaviour {
public:
    void Update() override;
    void OnDestroy() override;

private:
    IMenu* Menu() const;
    void Subscribe(ILevelController& level);
    void HandServices();
    void Finished();
    void Crashed();

    bool subscribed = false;
    std::vector<engine::ScopedConnection> connections;
    engine::ScopedConnection rewardConnection;
};

}  // namespace fw
