/*
 * Reads five settings for the default decision from a colon-separated text and then runs that
 * decision. The whole text is checked before the first setting is written, so a text that doesn't
 * match changes nothing.
 */
#include "progression/collection/bicycle_popup_custom_decision.h"

#include "platform/log.h"
#include "progression/collection/bicycle_popup_default_decision.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace fw {

namespace {

std::vector<std::string> SplitAtColons(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at = text.find(':'); at != std::string_view::npos; at = text.find(':', from)) {
        parts.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
    // The rest counts as a part even when empty, so a trailing colon yields a seventh part and the
    // text is refused.
    parts.emplace_back(text.substr(from));
    return parts;
}

bool IsDigits(const std::string& s, std::size_t minLength, std::size_t maxLength) {
    // The character is taken as unsigned because isdigit is undefined for negative values.
    return s.size() >= minLength && s.size() <= maxLength &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

// The pattern read by hand, part by part, exactly as kPattern says: "PR", two switches of one
// digit 0 or 1, three numbers of one or two digits, nothing before or after.
bool BicyclePopupCustomDecision::MatchesPattern(std::string_view text) {
    const std::vector<std::string> parts = SplitAtColons(text);
    if (parts.size() != 6 || parts[0] != "PR") return false;
    for (int i : {1, 2})
        if (parts[i] != "0" && parts[i] != "1") return false;
    for (int i : {3, 4, 5})
        if (!IsDigits(parts[i], 1, 2)) return false;
    return true;
}

// "PR:1:0:5:12:3" shows the offer at the start but not between tracks, with limiters 5 and 12 and
// 3 skipped tracks.
bool BicyclePopupCustomDecision::ApplySetup(std::string_view text) {
    auto* decision = defaultDecision.Get();
    if (!decision || !MatchesPattern(text)) return false;
    const std::vector<std::string> parts = SplitAtColons(text);
    decision->IsShowingAtStart = parts[1] != "0";
    decision->IsShowingBetweenTracks = parts[2] != "0";
    // One or two digits always convert.
    decision->TrackIdForShowingAtStart = std::stoi(parts[3]);
    decision->TrackIdForShowingBetweenTracks = std::stoi(parts[4]);
    decision->SkippedAmountBetweenTracks = std::stoi(parts[5]);
    return true;
}

void BicyclePopupCustomDecision::Execute() {
    engine::Log::Info("BicyclePopupCustomDecision");
    // The result is ignored on purpose of flow: an unset popupSetup gives an empty text, which
    // doesn't match, and the default decision still runs with its present settings.
    ApplySetup(popupSetup ? popupSetup() : std::string());
    if (auto* decision = defaultDecision.Get()) decision->Execute();
}

}  // namespace fw
