#pragma once
// The autopilot's hand in the lobby (autoplay runs without --autostart): once the lobby has
// shown it sometimes buys an upgrade it can afford, sometimes looks at the next bicycle and back,
// and then presses play; it closes the steering tutorial and buys the upgrade the first-upgrade
// tutorial points at; the special offer that may open instead of the lobby it answers, trying the
// bicycle or turning it down. Every press goes through the real pointer path, as a finger's would.
#include "app/pointer_tapper.h"
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/random.h"

#include <cstdint>
#include <deque>

namespace fw {

class LobbyController;
class UIButtonTrigger;

class LobbyPresser : public engine::Behaviour {
public:
    // How often a lobby visit buys an affordable upgrade and looks through the carousel.
    static constexpr float kUpgradeChance = 0.5f;
    static constexpr float kCarouselChance = 0.5f;
    // Seconds of unscaled time a tutorial is left on screen before it is answered.
    static constexpr float kTutorialPause = 1.2f;
    // Seconds of unscaled time between two presses in the lobby, as a player looks before a tap.
    static constexpr float kPressPause = 0.8f;
    // Seconds the special offer is looked at before it is answered, and how often the bicycle is
    // tried rather than turned down.
    static constexpr float kOfferPause = 1.0f;
    static constexpr float kOfferClaimChance = 0.5f;
    // Seconds the lobby may stay after play before the next bicycle is tried.
    static constexpr float kRetryAfter = 2.0f;

    void SetSeed(std::uint32_t seed) { random_.InitState(seed); }
    int Presses() const { return tapper_.Taps(); }
    int PlayPresses() const { return playPresses_; }
    int UpgradePresses() const { return upgradePresses_; }
    int ArrowPresses() const { return arrowPresses_; }
    int OfferAnswers() const { return offerAnswers_; }

    void LateUpdate() override;

private:
    enum class Press { Play, Upgrade, Right, Left };

    LobbyController* Lobby() const;
    bool AnswerTutorials(LobbyController& lobby);
    // Answers the special offer when it is up; true while it is (nothing else is pressed then).
    bool AnswerOffer();
    void PlanVisit(LobbyController& lobby);
    UIButtonTrigger* AffordableUpgrade(LobbyController& lobby) const;
    // Taps the button through the pointer; false when it is not on screen or disabled.
    bool PressButton(UIButtonTrigger* button);

    engine::Xorshift128 random_{7331};
    std::deque<Press> plan_;
    bool planned_ = false;
    PointerTapper tapper_;
    float tutorialSeenFor_ = 0.0f;
    float pauseLeft_ = 0.0f;
    int playPresses_ = 0;
    int upgradePresses_ = 0;
    int arrowPresses_ = 0;
    float offerSeenFor_ = 0.0f;
    float stuckFor_ = 0.0f;
    bool offerClaimNext_ = false;
    int offerAnswers_ = 0;
};

}  // namespace fw
