#pragma once
// The SDK's statistics manager: custom events (with a label or attributes) and level start,
// finish and fail, fire and forget. Each call is one line of the analytics log, kind
// "publisher".
#include "platform/sdk/publisher_sdk.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fw::sdk {

class TjManager {
public:
    static void TJCustomEvent(const std::string& eventId);
    static void TJCustomEvent(const std::string& eventId, const std::string& label);
    // Attributes are written in the order given by the game's own list.
    static void TJCustomEvent(const std::string& eventId,
                              const std::vector<std::pair<std::string, std::string>>& attributes);
    static void StartLevel(const std::string& level);
    static void FinishLevel(const std::string& level, const std::string& score);
    static void FailLevel(const std::string& level, const std::string& score);
};

}  // namespace fw::sdk
