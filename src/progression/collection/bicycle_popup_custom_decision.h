#pragma once
// The bicycle popup as the remote configuration tunes it: a text "PR:a:b:c:d:e" sets whether the
// offer shows at the start and between tracks, its two progress limiters and the tracks skipped
// between two offers, and then the default decision decides. Any other text keeps the settings.
#include "contracts/liveops/decision.h"
#include "platform/behaviour.h"
#include "platform/object.h"

#include <functional>
#include <string>
#include <string_view>

namespace fw {

class BicyclePopupDefaultDecision;

class BicyclePopupCustomDecision : public Decision {
public:
    // The texts that set the decision.
    static constexpr const char* kPattern =
        "^PR:[0-1]{1}:[0-1]{1}:[0-9]{1,2}:[0-9]{1,2}:[0-9]{1,2}$";
    static bool MatchesPattern(std::string_view text);

    engine::Ref<BicyclePopupDefaultDecision> defaultDecision;
    // The remote configuration's text of the test PopupSetup; empty while unset.
    std::function<std::string()> popupSetup;

    void Execute() override;
    // Sets the default decision's settings from a matching text; whether it matched.
    bool ApplySetup(std::string_view text);
};

}  // namespace fw
