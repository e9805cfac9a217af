#pragma once
// Opens one result screen as soon as the first track is ready, with a sample race's result, so
// a player (or a screenshot) can look at it without riding there: the win screen with its
// multiplier falling ("win"), the same screen paying out with its coins in flight to the coin
// bar ("coins"), the fail screen ("fail") or the bonus-track progress filling up to the stored
// progress ("progress"). It waits for the lobby the first track opens and takes its place, so the
// lobby does not cover the result screen a moment later.
#include "platform/behaviour.h"

#include <string>

namespace fw {

class ResultsShowcase : public engine::Behaviour {
public:
    std::string what;

    static bool IsKnown(const std::string& name);

    void Update() override;

private:
    void Open();
    bool waiting_ = false;
    bool ready_ = false;
    bool opened_ = false;
    // Frames waited for the lobby after the track was ready (a special offer may open instead).
    int framesWaited_ = 0;
};

}  // namespace fw
