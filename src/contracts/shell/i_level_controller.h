#pragma once
#include "contracts/shell/level_args.h"
#include "contracts/shell/level_fail_args.h"
#include "platform/event.h"

#include <functional>
#include <string>

namespace fw {

class IPlayer;

// The clock of levels: which level is played, whether it is the first try, and the moments it
// starts, fails, completes, restarts or continues after a revive.
class ILevelController {
public:
    virtual ~ILevelController() = default;

    // Set by the in-game restart before it asks for the reload; the next load request takes it
    // over (LevelController::IsLevelLoadedByRestart).
    static inline bool IsRestartRequested = false;

    virtual engine::Event<LevelFailArgs>& LevelFail() = 0;
    virtual engine::Event<LevelArgs>& LevelStart() = 0;
    virtual engine::Event<LevelArgs>& LevelComplete() = 0;
    virtual engine::Event<LevelArgs>& LevelRestart() = 0;
    virtual engine::Event<LevelArgs>& LevelContinue() = 0;
    // Declared for the analytics that listen to it; nothing in the game raises it.
    virtual engine::Event<LevelFailArgs>& LevelStuckRestart() = 0;
    virtual engine::Event<>& Ready() = 0;

    virtual bool IsBonusTrack() const = 0;
    // The regular level being played: the first unfinished level at the last load.
    virtual int CurrentLevelId() const = 0;
    virtual int BonusTrackId() const = 0;
    virtual bool IsFirstTry() const = 0;
    // True while the loaded track is the first one since the application started.
    virtual bool IsFirstGameSessionTry() const = 0;

    virtual void Restart() = 0;
    virtual void Revive() = 0;
    virtual std::string GetCurrentLevelNameInAmplitudeFormat() const = 0;
    virtual void SetLevelComplete() = 0;
    // The rider whose finish and crash end the level; the rider hands itself over when it wakes.
    virtual void SetPlayer(IPlayer* value) = 0;
    // Runs once, right after the next Ready.
    virtual void OnReady(std::function<void()> onReady) = 0;
};

}  // namespace fw
