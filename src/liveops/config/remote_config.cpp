/*
 * Turns a JSON document into a list of tests and answers queries about them through static methods
 * that work on the instance that woke last. Loading checks the whole document first, then destroys
 * the old decisions and builds new ones through factories looked up by class name, so the
 * factories must be registered before Awake loads the file. Queries turn the test id into its
 * name, let a debug key override the configured default, and then search the list.
 */
#include "liveops/config/remote_config.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace fw {

using nlohmann::json;

RemoteConfig* RemoteConfig::current = nullptr;
bool RemoteConfig::isDebugLog = false;
// Keyed by test name. Being static, the overrides do not depend on a registry instance and can be
// set before one wakes.
std::map<std::string, std::string> RemoteConfig::debugKeys;

// Every test the game executes, with a decision for its default key.
const char* const RemoteConfig::kBuiltInConfiguration = R"({
  "debugLog": true,
  "configs": [
    {"kind": "ABTest", "name": "BonusTrack", "defaultValue": "enabled", "decisions": [
      {"key": "enabled", "decision": "BonusTrackEnabledDecision"},
      {"key": "disabled", "decision": "BonusTrackDisabledDecision"}]},
    {"kind": "ABTest", "name": "BicyclePopup", "defaultValue": "default", "decisions": [
      {"key": "default", "decision": "BicyclePopupDefaultDecision"},
      {"key": "custom", "decision": "BicyclePopupCustomDecision"}]},
    {"kind": "Config", "name": "PopupSetup", "defaultValue": "PR:1:1:3:5:2"},
    {"kind": "ABTest", "name": "InterFirst", "defaultValue": "disabled", "decisions": [
      {"key": "enabled", "decision": "InterstitialsAtFirstTrackEnabledDecision"},
      {"key": "disabled", "decision": "InterstitialsAtFirstTrackDisabledDecision"}]},
    {"kind": "ABTest", "name": "EnemySound", "defaultValue": "random", "decisions": [
      {"key": "default", "decision": "DefaultEnemySoundEnabledDecision"},
      {"key": "random", "decision": "DefaultEnemySoundDisabledDecision"}]}
  ]
})";

namespace {

// The map is built on the first call, so registration does not depend on the order in which static
// objects are initialised.
std::map<std::string, RemoteConfig::DecisionFactory>& Factories() {
    static std::map<std::string, RemoteConfig::DecisionFactory> factories;
    return factories;
}

const char* KindName(RemoteConfig::Kind kind) {
    return kind == RemoteConfig::Kind::ABTest ? "ABTest" : "Config";
}

// The text is formatted only when the switch is on, but the arguments are evaluated either way.
template <typename... Args>
void DebugLog(fmt::format_string<Args...> f, Args&&... args) {
    if (RemoteConfig::isDebugLog)
        engine::Log::Info("[RemoteConfig] " + fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace

void RemoteConfig::RegisterDecision(const std::string& className, DecisionFactory factory) {
    // A second registration under the same name replaces the first; decisions already built stay
    // as they are.
    Factories()[className] = std::move(factory);
}

void RemoteConfig::ClearDecisionFactories() {
    Factories().clear();
}

void RemoteConfig::Awake() {
    // Copied first, so that the scene's setting already governs the message below.
    isDebugLog = debugLog;
    current = this;
    DebugLog("Remote Config Initialize!");
    // With an empty path the hand-set list stays as it is and no factory runs, so its decision
    // references must be filled by hand too.
    if (!configPath.empty()) LoadConfiguredFile();
}

void RemoteConfig::OnDestroy() {
    // Another instance may have taken over since, and its pointer must survive this one's end.
    if (current == this) current = nullptr;
}

void RemoteConfig::LoadConfiguredFile() {
    std::string error;
    if (auto text = engine::Resources::LoadText(configPath)) {
        // The false argument makes the parser return a discarded value instead of throwing, so
        // broken text reaches the fallback below like a missing file or a wrong structure.
        json document = json::parse(*text, nullptr, false);
        if (document.is_discarded())
            error = "not valid JSON";
        else if (LoadConfiguration(document, error))
            return;
    } else {
        error = "missing";
    }
    engine::Log::Error("[RemoteConfig] {}: {}; using the built-in configuration", configPath,
                       error);
    std::string builtInError;
    // This parse does throw on bad text, so the built-in string must stay valid JSON.
    LoadConfiguration(json::parse(kBuiltInConfiguration), builtInError);
}

// Works in two phases: everything up to the last return of false touches only local lists and the
// error text, so a rejected document leaves the current tests, their decisions and the log switch
// unchanged.
bool RemoteConfig::LoadConfiguration(const json& document, std::string& error) {
    std::vector<ConfigItem> loaded;
    // Decisions are made only once the whole document has been read, so a bad document leaves
    // nothing behind.
    std::vector<std::vector<std::string>> classes;
    const auto list = document.is_object() ? document.find("configs") : document.end();
    // The order of these checks matters: the iterator may be dereferenced only once it is known
    // not to be the end.
    if (!document.is_object() || list == document.end() || !list->is_array()) {
        error = "it should be an object with a list \"configs\"";
        return false;
    }
    for (const json& entry : *list) {
        // The null default makes a missing name fail the same test as a name of the wrong type.
        // The object check comes first because value() throws on anything else.
        if (!entry.is_object() || !entry.value("name", json()).is_string()) {
            error = "every test should be an object with a \"name\"";
            return false;
        }
        ConfigItem item;
        item.name = entry["name"].get<std::string>();
        // A missing kind means ABTest, while one that is not a string, such as 5, becomes an empty
        // string and is rejected below.
        const std::string kind = entry.value("kind", json("ABTest")).is_string()
                                     ? entry.value("kind", std::string("ABTest"))
                                     : std::string();
        if (kind != "ABTest" && kind != "Config") {
            error = fmt::format("test `{}` has no kind ABTest or Config", item.name);
            return false;
        }
        item.kind = kind == "ABTest" ? Kind::ABTest : Kind::Config;
        const json defaultValue = entry.value("defaultValue", json(""));
        if (!defaultValue.is_string()) {
            error = fmt::format("the defaultValue of `{}` should be a text", item.name);
            return false;
        }
        item.defaultValue = defaultValue.get<std::string>();
        std::vector<std::string> names;
        // A missing list counts as empty, which is how a value test such as PopupSetup loads.
        const json decisions = entry.value("decisions", json::array());
        if (!decisions.is_array()) {
            error = fmt::format("the decisions of `{}` should be a list", item.name);
            return false;
        }
        for (const json& d : decisions) {
            if (!d.is_object() || !d.value("key", json()).is_string() ||
                !d.value("decision", json()).is_string()) {
                error = fmt::format("every decision of `{}` should have a key and a decision",
                                    item.name);
                return false;
            }
            // The reference stays empty for now; the class name goes to the parallel list at the
            // same position, so that classes[i][j] belongs to configs[i].decisions[j].
            item.decisions.push_back({d["key"].get<std::string>(), {}});
            names.push_back(d["decision"].get<std::string>());
        }
        loaded.push_back(std::move(item));
        classes.push_back(std::move(names));
    }
    if (auto it = document.find("debugLog"); it != document.end() && it->is_boolean())
        isDebugLog = debugLog = it->get<bool>();

    // The decisions of an earlier configuration go with it.
    for (const ConfigItem& item : configs)
        for (const DecisionItem& d : item.decisions)
            if (auto* decision = d.decision.Get()) engine::Object::Destroy(decision->gameObject());
    // Replaced only after the loop above, which needs the old references to find the objects to
    // destroy.
    configs = std::move(loaded);
    for (std::size_t i = 0; i < configs.size(); ++i) {
        for (std::size_t j = 0; j < configs[i].decisions.size(); ++j) {
            const std::string& className = classes[i][j];
            auto factory = Factories().find(className);
            // The variant keeps its key but has an empty reference, so GetKeys still lists it and
            // GetDecision returns null for it.
            if (factory == Factories().end()) {
                engine::Log::Warning(
                    "[RemoteConfig] no decision class `{}` for `{}` of `{}`; that variant does "
                    "nothing",
                    className, configs[i].decisions[j].key, configs[i].name);
                continue;
            }
            // Each decision gets an object of its own, since replacing the configuration destroys
            // the decision's whole object.
            auto* holder = engine::GameObject::Create(className, transform());
            configs[i].decisions[j].decision = factory->second(*holder);
        }
    }
    return true;
}

RemoteConfig* RemoteConfig::Current() {
    if (!current) engine::Log::Error("[RemoteConfig] Not initialized yet!");
    return current;
}

// Asking is not silent: a missing registry is logged as an error on each call.
bool RemoteConfig::IsInitialized() {
    return Current() != nullptr;
}

// Returns a copy of the first entry with the test's name. An unknown test gives a default item,
// recognisable by its empty name; its kind is ABTest and it has no decisions.
RemoteConfig::ConfigItem RemoteConfig::GetConfigItem(AbTestId aConfigId) {
    if (!IsInitialized()) return {};
    const std::string name(kAbTestIdNames.Name(aConfigId));
    for (const ConfigItem& item : current->configs)
        if (item.name == name) return item;
    engine::Log::Error("[RemoteConfig] Can't find `{}` test! ({})", name, -1);
    return {};
}

std::optional<std::string> RemoteConfig::DebugKey(const std::string& name) {
    auto it = debugKeys.find(name);
    if (it == debugKeys.end()) return std::nullopt;
    return it->second;
}

// Picks the variant by debug key, or else by the default key. For BonusTrack with the debug key
// "disabled" it returns that variant's decision; with an unknown key "x" it warns and returns the
// one for "enabled". Null is a normal result that callers must handle.
Decision* RemoteConfig::GetDecision(AbTestId aConfigId) {
    if (!IsInitialized()) return nullptr;
    const ConfigItem item = GetConfigItem(aConfigId);
    const std::string name(kAbTestIdNames.Name(aConfigId));
    if (item.kind != Kind::ABTest) {
        engine::Log::Warning(
            "[RemoteConfig] Requesting `{}` as ABTest value but it's a `{}` value.", name,
            KindName(item.kind));
        return nullptr;
    }
    const auto debugKey = DebugKey(name);
    const std::string key = debugKey.value_or(item.defaultValue);
    if (debugKey)
        DebugLog("Select decision `{}` by debug key.", key);
    else
        DebugLog("Select decision `{}`.", key);
    // A key may name a decision whose class the game lacks: then there is no decision.
    for (const DecisionItem& d : item.decisions)
        if (d.key == key) return d.decision.Get();
    engine::Log::Warning("[RemoteConfig] Can't find `{}` decision! Try to select default decision.",
                         key);
    // This second search helps only when a debug key matched nothing; without one, the key already
    // was the default.
    for (const DecisionItem& d : item.decisions) {
        if (d.key == item.defaultValue) {
            DebugLog("Selected default `{}` decision.", item.defaultValue);
            return d.decision.Get();
        }
    }
    return nullptr;
}

std::optional<std::string> RemoteConfig::GetConfig(AbTestId aConfigId) {
    if (!IsInitialized()) return std::nullopt;
    const std::string name(kAbTestIdNames.Name(aConfigId));
    const ConfigItem item = GetConfigItem(aConfigId);
    // Unlike in GetDecision, a wrong kind only warns here, and the call goes on to return the
    // test's default key.
    if (item.kind != Kind::Config)
        engine::Log::Warning(
            "[RemoteConfig] Requesting `{}` as config value but it's a `{}` value.", name,
            KindName(item.kind));
    // Checked before the empty name, so an override answers even for a test the configuration
    // lacks.
    if (auto debugKey = DebugKey(name)) return debugKey;
    if (item.name.empty()) return std::nullopt;
    return item.defaultValue;
}

// Returns the key as set, without checking that a variant has it: with the debug key "x" this
// gives "x", while GetDecision falls back to the default variant.
std::optional<std::string> RemoteConfig::GetKey(AbTestId aConfigId) {
    if (!IsInitialized()) return std::nullopt;
    const std::string name(kAbTestIdNames.Name(aConfigId));
    if (auto debugKey = DebugKey(name)) return debugKey;
    const ConfigItem item = GetConfigItem(aConfigId);
    if (item.name.empty()) return std::nullopt;
    return item.defaultValue;
}

std::optional<std::vector<std::string>> RemoteConfig::GetKeys(AbTestId aConfigId) {
    if (!IsInitialized()) return std::nullopt;
    std::vector<std::string> keys;
    // The temporary item lives until the loop ends because the loop binds a reference directly to
    // its member.
    for (const DecisionItem& d : GetConfigItem(aConfigId).decisions) keys.push_back(d.key);
    return keys;
}

// Needs no registry and does not check the key. It affects later queries only; a decision already
// executed is not undone.
void RemoteConfig::SetDebugKey(AbTestId aConfigId, const std::string& aKey) {
    const std::string name(kAbTestIdNames.Name(aConfigId));
    debugKeys[name] = aKey;
    DebugLog("Set debug key `{}` for `{}` test.", aKey, name);
}

void RemoteConfig::OnConfigUpdate(std::function<void()> aCallback) {
    if (!IsInitialized()) return;
    // There is one slot, so a new callback replaces a waiting one; without a registry the callback
    // is dropped.
    current->configUpdateCallback = std::move(aCallback);
}

void RemoteConfig::RemoteConfigUpdatedHandler() {
    eventConfigUpdate.Invoke(this);
    // The slot is emptied before the call, so a callback that registers a successor does not have
    // it wiped. One registered by an event handler just above runs in this same update.
    if (auto callback = std::exchange(configUpdateCallback, nullptr)) callback();
}

}  // namespace fw
