/*
 * Appends analytics records to the publisher SDK, each with a kind, a name and a JSON payload, and
 * logs tracked events and currency when debugging is on. The Track overloads turn a TrackID into
 * its name and end in Record, the single-pair one by way of the list overload. Callers need no
 * StatsWrapper object, since Awake only copies the debug switch and sets instance.
 */
#include "liveops/analytics/stats_wrapper.h"

#include "platform/log.h"
#include "platform/sdk/publisher_sdk.h"

#include <nlohmann/json.hpp>

#include <random>

namespace fw {

StatsWrapper* StatsWrapper::instance = nullptr;
bool StatsWrapper::isDebug = false;

namespace {

template <typename... Args>
void DebugLog(fmt::format_string<Args...> f, Args&&... args) {
    // The text is formatted only when debugging is on, but the caller's arguments are evaluated
    // either way.
    if (StatsWrapper::isDebug)
        engine::Log::Info("[StatsWrapper] " + fmt::format(f, std::forward<Args>(args)...));
}

void Record(const char* kind, const std::string& name, nlohmann::json extra) {
    // Without an SDK the record is dropped; it is not kept here for later.
    if (auto* sdk = sdk::PublisherSdk::TryGet()) sdk->Analytics().Append(kind, name, extra);
}

}  // namespace

void StatsWrapper::Awake() {
    // Static callers read the static flag, so the component's setting takes effect only from here
    // on.
    isDebug = debugLog;
    instance = this;
}

void StatsWrapper::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void StatsWrapper::Track(TrackID aEnumID) {
    const std::string name(kTrackIDNames.Name(aEnumID));
    DebugLog("Event: <b>{}</b>.", name);
    Record("track", name, {});
}

void StatsWrapper::Track(TrackID aEnumID, const std::vector<Property>& aProperties) {
    const std::string name(kTrackIDNames.Name(aEnumID));
    std::string joined;
    // The properties keep their order in the recorded line: a list of pairs, not an object.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : aProperties) {
        // This string serves the debug line only: level=3_Hill and time=12 become
        // "level=3_Hill,time=12". Every pair adds at least "=", so the string is empty only before
        // the first one.
        if (!joined.empty()) joined += ",";
        joined += key + "=" + value;
        list.push_back({{"key", key}, {"value", value}});
    }
    DebugLog("TrackEventProperty: <b>{}</b> ({})", name, joined);
    Record("track", name, {{"properties", list}});
}

void StatsWrapper::Track(TrackID aEnumID, const std::string& aKey, const std::string& aValue) {
    Track(aEnumID, std::vector<Property>{{aKey, aValue}});
}

void StatsWrapper::SetOnceUserProperty(const std::string& aKey, const std::string& aValue) {
    // The once flag travels with the record; this class doesn't remember which keys were already
    // set.
    Record("user_property", aKey, {{"value", aValue}, {"once", true}});
}

void StatsWrapper::SetCustomDimension(const std::string& aValue, int aDimensionIndex) {
    DebugLog("Set value `{}` to `{}` dimension.", aValue, aDimensionIndex);
}

void StatsWrapper::TrackVirtualCurrency(const std::string& aItemName, int aCost,
                                        const std::string& aCurrency) {
    DebugLog("TrackCurrency: <b>{}</b>, cost: {}.", aItemName, aCost);
    Record("currency", aItemName, {{"cost", aCost}, {"currency", aCurrency}});
}

engine::Xorshift128& StatsWrapper::SessionGenerator() {
    // A generator of its own: a device's group must differ between installations, and the
    // game's shared generator must not move for it.
    static engine::Xorshift128 generator(std::random_device{}());
    return generator;
}

void StatsWrapper::SeedSession(std::uint32_t seed) {
    // Replaces the random starting state, so the same seed gives the same run of SessionID values.
    SessionGenerator().InitState(seed);
}

std::int64_t StatsWrapper::SessionID() {
    // Each call draws a new four-digit number and stores nothing, so a caller that needs a lasting
    // ID must keep it.
    return SessionGenerator().Range(1000, 9999);
}

}  // namespace fw
