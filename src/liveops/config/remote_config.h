#pragma once
// The registry of configured tests: for every test the list of its variants (decisions) and the
// key of the variant in force, or, for a value test, its text. A caller asks for the decision of
// a test and executes it; debug keys override the configured variant while the game runs. The
// registry is filled from the configuration the main scene names (assets/remote_config.json);
// a missing or malformed file is reported and the built-in configuration is used instead.
#include "contracts/liveops/ab_test_id.h"
#include "contracts/liveops/decision.h"
#include "contracts/liveops/i_remote_config.h"
#include "platform/behaviour.h"
#include "platform/event.h"
#include "platform/object.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fw {

class RemoteConfig : public engine::Behaviour, public IRemoteConfig {
public:
    enum class Kind { ABTest = 0, Config = 1 };

    struct DecisionItem {
        std::string key;
        engine::Ref<Decision> decision;
    };

    struct ConfigItem {
        Kind kind = Kind::ABTest;
        std::string name;
        std::string defaultValue;
        bool isOpened = false;
        std::vector<DecisionItem> decisions;
    };

    // Makes a decision component by its class name on the given object (the scene composition
    // registers every decision class of the game).
    using DecisionFactory = std::function<Decision*(engine::GameObject& on)>;
    static void RegisterDecision(const std::string& className, DecisionFactory factory);
    static void ClearDecisionFactories();

    // The configuration the game carries, used when the configured file cannot be read.
    static const char* const kBuiltInConfiguration;

    // Wakes before the services and screens that ask it.
    static constexpr int kExecutionOrder = -60;
    // --- set in the scene
    bool debugLog = false;
    // Resource path of the configuration; empty: the configs are set by hand.
    std::string configPath;
    std::vector<ConfigItem> configs;

    std::function<void()> configUpdateCallback;

    // --- the static front
    static RemoteConfig* Current();
    static bool IsInitialized();
    static Decision* GetDecision(AbTestId aConfigId);
    static std::optional<std::string> GetConfig(AbTestId aConfigId);
    static std::optional<std::string> GetKey(AbTestId aConfigId);
    // Nothing when the registry does not exist; empty for a test missing from the configuration.
    static std::optional<std::vector<std::string>> GetKeys(AbTestId aConfigId);
    static void SetDebugKey(AbTestId aConfigId, const std::string& aKey);
    static void OnConfigUpdate(std::function<void()> aCallback);
    static void ClearDebugKeys() { debugKeys.clear(); }
    static bool isDebugLog;

    // Raises EventConfigUpdate, then runs the one-shot update callback: the entry for a source
    // of new configuration values.
    void RemoteConfigUpdatedHandler();

    // Fills `configs` from a configuration document; false, and the error, when it is not one.
    bool LoadConfiguration(const nlohmann::json& document, std::string& error);

    // --- IRemoteConfig
    Decision* GetDecisionOf(AbTestId aConfigId) override { return GetDecision(aConfigId); }
    std::optional<std::string> GetConfigOf(AbTestId aConfigId) override {
        return GetConfig(aConfigId);
    }
    std::optional<std::string> GetKeyOf(AbTestId aConfigId) override { return GetKey(aConfigId); }
    std::vector<std::string> GetKeysOf(AbTestId aConfigId) override {
        return GetKeys(aConfigId).value_or(std::vector<std::string>{});
    }
    void SetDebugKeyOf(AbTestId aConfigId, const std::string& aKey) override {
        SetDebugKey(aConfigId, aKey);
    }
    engine::Event<>& EventConfigUpdate() override { return eventConfigUpdate; }

    void Awake() override;
    void OnDestroy() override;

private:
    static ConfigItem GetConfigItem(AbTestId aConfigId);
    static std::optional<std::string> DebugKey(const std::string& name);
    void LoadConfiguredFile();

    static RemoteConfig* current;
    static std::map<std::string, std::string> debugKeys;

    engine::Event<> eventConfigUpdate;
};

}  // namespace fw
