/*
 * Turns statistics calls into entries of the analytics log. The public methods differ only in the
 * event name and fields they hand to Record, which appends them through the PublisherSdk instance.
 */
#include "platform/sdk/tj_manager.h"

#include <nlohmann/json.hpp>

namespace fw::sdk {

using nlohmann::json;

namespace {

// Without `extra` the log is handed a JSON null, not an empty object.
void Record(const std::string& name, json extra = {}) {
    PublisherSdk::Get().Analytics().Append("publisher", name, extra);
}

}  // namespace

void TjManager::TJCustomEvent(const std::string& eventId) {
    Record(eventId);
}

void TjManager::TJCustomEvent(const std::string& eventId, const std::string& label) {
    Record(eventId, {{"label", label}});
}

void TjManager::TJCustomEvent(const std::string& eventId,
                              const std::vector<std::pair<std::string, std::string>>& attributes) {
    // An array of pairs keeps the order; a JSON object would sort the keys.
    json list = json::array();
    // A repeated key stays as two entries, and an empty list still writes "attributes" as an empty
    // array.
    for (const auto& [key, value] : attributes) list.push_back({{"key", key}, {"value", value}});
    Record(eventId, {{"attributes", list}});
}

void TjManager::StartLevel(const std::string& level) {
    Record("StartLevel", {{"label", level}});
}

void TjManager::FinishLevel(const std::string& level, const std::string& score) {
    Record("FinishLevel", {{"label", level}, {"score", score}});
}

void TjManager::FailLevel(const std::string& level, const std::string& score) {
    Record("FailLevel", {{"label", level}, {"score", score}});
}

}  // namespace fw::sdk
