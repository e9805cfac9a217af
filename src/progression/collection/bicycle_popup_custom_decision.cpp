#include "progression/collection/bicycle_popup_custom_decision.h"

#include "platform/log.h"
#include "progression/collection/bicycle_popup_default_decision.h"

#include <regex>
#include <vector>

namespace fw {

bool BicyclePopupCustomDecision::ApplySetup(std::string_view text) {
    auto* decision = defaultDecision.Get();
    static const std::regex pattern(kPattern);
    const std::string s(text);
    if (!decision || !std::regex_match(s, pattern)) return false;
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = s.find(':'); at != std::string::npos; at = s.find(':', from)) {
        parts.push_back(s.substr(from, at - from));
        from = at + 1;
    }
    parts.push_back(s.substr(from));
    if (parts.size() != 6) return false;
    decision->IsShowingAtStart = parts[1] != "0";
    decision->IsShowingBetweenTracks = parts[2] != "0";
    // The pattern allows one or two digits only, so these always convert.
    decision->TrackIdForShowingAtStart = std::stoi(parts[3]);
    decision->TrackIdForShowingBetweenTracks = std::stoi(parts[4]);
    decision->SkippedAmountBetweenTracks = std::stoi(parts[5]);
    return true;
}

void BicyclePopupCustomDecision::Execute() {
    engine::Log::Info("BicyclePopupCustomDecision");
    ApplySetup(popupSetup ? popupSetup() : std::string());
    if (auto* decision = defaultDecision.Get()) decision->Execute();
}

}  // namespace fw
