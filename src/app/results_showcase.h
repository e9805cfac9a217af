#pragma once
// Opens one result screen as soon as the first track is ready and the lobby has opened, with a
// sample race's result, so a player (or a screenshot) can look at it without riding there: the
// win screen with its multiplier falling ("win"), the same screen paying out with its coins in
// flight to the coin bar ("coins"), the fail screen ("fail") or the bonus-track progress filling
// up to the stored progress ("progress").
#include "debug/start_screens_wait.h"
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
    StartScreensWait wait_;
    bool opened_ = false;
};

}  // namespace fw
