#pragma once
// The unattended loop of races (--races N with the autopilot): starts each race when its track is
// ready, has the autopilot ride it (every fourth race on an ordinary track and every other bonus
// track careless enough to crash, so that the fail screens come up too), and answers the result
// screens through the real pointer path, taking in turn every branch they offer: claim the
// multiplied reward or decline it, revive through the advert or restart, and on the progress screen
// play the bonus track, fill it through the advert or go on. Each race ends with a line (level,
// track, outcome, place, knock-offs, coins won, wallet) once its screens are done; the run ends
// after N races (0: never) with a total.
#include "app/pointer_tapper.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/mathf.h"
#include "platform/object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

class Autopilot;
class UIButtonTrigger;

class RaceLoop : public engine::Behaviour {
public:
    // 0: until stopped.
    int races = 0;
    engine::Ref<Autopilot> autopilot;
    // Skill of the careless rides, and how often (every n-th race) one is ridden.
    float carelessSkill = 0.0f;
    int carelessEvery = 4;
    // Seconds a result button is on screen before the loop presses it (a player reads first).
    static constexpr float kReadTime = 0.6f;

    struct Totals {
        int races = 0, finished = 0, crashed = 0, claims = 0, declines = 0, revives = 0,
            restarts = 0, bonusPlays = 0, bonusFills = 0, bonusContinues = 0, coinsWon = 0;
        int wallet = -1;
    };
    const Totals& GetTotals() const { return totals; }
    // "run: 30 races (...), coins won 12345, wallet 23456".
    std::string TotalLine() const;

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    enum class Outcome { None, Finished, Crashed };

    void Subscribe();
    void TrackReady();
    // Where the lobby's play press goes once the lobby is there: starts the race on the track
    // that is ready.
    void StartRace();
    void RideEnded(Outcome outcome);
    void EndRaceLine();
    bool PressResultButtons();
    bool PressWhenRead(UIButtonTrigger* button);
    int Wallet() const;

    bool subscribed = false;
    bool ready = false;
    std::uint64_t readyAtStep = 0;
    bool playing = false;
    int raceIndex = 0;
    int bonusRaces = 0;
    Outcome outcome = Outcome::None;
    int walletAtStart = -1;
    int placeAtEnd = -1;
    int levelAtEnd = 0;
    int bonusAtEnd = 0;
    std::string trackAtEnd;
    // The screen answered last; it is left alone until it closes.
    engine::Ref<engine::GameObject> answered;
    int knocksAtEnd = 0;
    std::string choice;
    bool lineDue = false;
    int winChoices = 0, failChoices = 0, progressChoices = 0;
    // The button seen last and since when (game time), for the reading pause.
    engine::Ref<UIButtonTrigger> seenButton;
    float seenSince = 0.0f;
    PointerTapper tap;
    Totals totals;
    std::vector<engine::ScopedConnection> connections;
};

}  // namespace fw
