#pragma once
// The registry of configured tests as the other areas reach it: the decision in force for a
// test, the text value of a value test, the variant keys, and the debug keys that override the
// configured variant while the game runs.
#include "contracts/liveops/ab_test_id.h"
#include "platform/event.h"

#include <optional>
#include <string>
#include <vector>

namespace fw {

class Decision;

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    // The decision in force, or null (then nothing is to be executed).
    virtual Decision* GetDecisionOf(AbTestId aConfigId) = 0;
    // The text value of a value test; nothing for a test missing from the configuration.
    virtual std::optional<std::string> GetConfigOf(AbTestId aConfigId) = 0;
    virtual std::optional<std::string> GetKeyOf(AbTestId aConfigId) = 0;
    virtual std::vector<std::string> GetKeysOf(AbTestId aConfigId) = 0;
    virtual void SetDebugKeyOf(AbTestId aConfigId, const std::string& aKey) = 0;
    virtual engine::Event<>& EventConfigUpdate() = 0;
};

}  // namespace fw
