#pragma once
// What the last ride of a run came to, for the summary a headless run prints: whether it
// finished or ended in a crash, after how long, how fast it went, and on a track with rivals
// how many were placed on the last load and how many the player knocked off.
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"

#include <string>
#include <vector>

namespace fw {

class ILevelController;
class IPlayController;
class IPlayer;
class IWayPathLoaderMover;

class RideReport : public engine::Behaviour {
public:
    enum class Outcome { None, Riding, Finished, Died };
    struct Facts {
        Outcome outcome = Outcome::None;
        float seconds = 0.0f;     // from the start to the finish or the crash (or until now)
        float topSpeed = 0.0f;    // metres per second
        float deathSpeed = 0.0f;  // metres per second in the last frame before the crash
        int rivals = -1;          // placed on the last load; -1 without a path mover
        int knocked = 0;          // rivals knocked off by the player in this ride
    };

    Facts Ride() const;
    // ", finished in 52.4 s, top speed 71.3 km/h", ", died after 12.1 s at 45.0 km/h, top speed
    // 60.2 km/h", ", riding (not finished) for 30.0 s, top speed 50.0 km/h", each followed by
    // ", rivals 84, knocked 3" on a track with rivals; empty before the first ride.
    std::string Summary() const;
    static std::string Format(const Facts& facts);

    void Update() override;
    void OnDisable() override;

private:
    void Find();
    void BeginRide();
    void EndRide(Outcome outcome);
    void SetDeathSpeed(float speed);

    Facts facts_;
    float startTime_ = 0.0f;
    int searchCooldown_ = 0;

    engine::Ref<ILevelController> level_;
    engine::Ref<IPlayController> play_;
    engine::Ref<IPlayer> player_;
    engine::Ref<IWayPathLoaderMover> mover_;
    engine::ScopedConnection moverConnection_;
    std::vector<engine::ScopedConnection> levelConnections_;
    engine::ScopedConnection playConnection_;
    std::vector<engine::ScopedConnection> playerConnections_;
};

}  // namespace fw
