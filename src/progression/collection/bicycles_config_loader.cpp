/*
 * Turns the catalogue's JSON into a BicyclesConfig in two stages: LoadBicyclesConfig fetches the
 * document and ParseBicyclesConfig walks its list from front to back. A fault in the bicycle's
 * identity or unlock kind drops the entry, while the remaining fields go through ReadInt and
 * ReadString, which leave the value already in the field. Accepted entries keep their order in the
 * file, and BicyclesDictionary addresses them by that position.
 */
#include "progression/collection/bicycles_config_loader.h"

#include "platform/log.h"
#include "platform/resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace fw {

namespace {

using engine::Log;
using nlohmann::json;

// An int field of an entry in [min, max]; the default stays (logged) otherwise.
void ReadInt(const json& entry, const char* key, int& out, int min, const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    // A number written with a fraction, even 3.0, is not an integer to the JSON library and is
    // refused here.
    if (!it->is_number_integer()) {
        Log::Error("[BicyclesConfig] {}: '{}' must be a whole number; using {}", where, key, out);
        return;
    }
    // Read as 64 bits so that the range test comes before the narrowing: 3000000000 fits here,
    // exceeds 2147483647 and is refused instead of wrapping into a plausible int.
    const auto wide = it->get<std::int64_t>();
    if (wide < min || wide > std::numeric_limits<int>::max()) {
        Log::Error("[BicyclesConfig] {}: '{}' is {}, outside {} .. {}; using {}", where, key, wide,
                   min, std::numeric_limits<int>::max(), out);
        return;
    }
    out = static_cast<int>(wide);
}

void ReadString(const json& entry, const char* key, std::string& out, const std::string& where) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    if (!it->is_string()) {
        Log::Error("[BicyclesConfig] {}: '{}' must be a text; left empty", where, key);
        return;
    }
    out = it->get<std::string>();
}

}  // namespace

BicyclesConfig ParseBicyclesConfig(const json& data, const std::string& file) {
    BicyclesConfig config;
    const json* list = nullptr;
    if (data.is_object())
        if (auto it = data.find("List"); it != data.end() && it->is_array()) list = &*it;
    if (!list) {
        Log::Error("[BicyclesConfig] {}: expected an object with an array 'List'", file);
        return config;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        const std::string where = fmt::format("{}: List[{}]", file, i);
        if (!item.is_object()) {
            Log::Error("[BicyclesConfig] {} is not an object; left out", where);
            continue;
        }
        BicycleUnlock entry;
        auto type = item.find("BicycleType");
        std::optional<CycleId> id;
        if (type != item.end() && type->is_string())
            id = kCycleIdNames.FromName(type->get<std::string>());
        if (!id) {
            Log::Error("[BicyclesConfig] {}: 'BicycleType' names no bicycle; left out", where);
            continue;
        }
        entry.BicycleType = *id;
        // The first accepted entry wins. Entries dropped earlier are not in config.List, so a
        // bicycle whose first entry had a bad unlock kind can still come from a later one.
        if (std::any_of(config.List.begin(), config.List.end(),
                        [&](const BicycleUnlock& e) { return e.BicycleType == *id; })) {
            Log::Error("[BicyclesConfig] {}: {} is listed twice; left out", where,
                       CycleIdName(*id));
            continue;
        }
        auto kind = item.find("bicycleUnlockType");
        std::optional<BicycleUnlockType> unlockType;
        if (kind != item.end() && kind->is_string())
            unlockType = kBicycleUnlockTypeNames.FromName(kind->get<std::string>());
        if (!unlockType) {
            Log::Error(
                "[BicyclesConfig] {}: 'bicycleUnlockType' must be LevelUnlock, "
                "ExchangeUnlock or RVUnlock; left out",
                where);
            continue;
        }
        entry.bicycleUnlockType = *unlockType;
        // needRVTime starts at 1 because a count of 0 adverts would already satisfy a need of 0,
        // unlocking the bicycle with none watched; a TrackToUnlock of 0 is allowed and is reached
        // from the start.
        ReadInt(item, "TrackToUnlock", entry.TrackToUnlock, 0, where);
        ReadInt(item, "needRVTime", entry.needRVTime, 1, where);
        ReadString(item, "exchangeCode", entry.exchangeCode, where);
        ReadString(item, "bicycleIconName", entry.bicycleIconName, where);
        if (entry.bicycleUnlockType == BicycleUnlockType::ExchangeUnlock &&
            entry.exchangeCode.empty())
            Log::Warning("[BicyclesConfig] {}: an exchange bicycle without 'exchangeCode'", where);
        // The position in this list is what BicyclesDictionary stores as the selection, so
        // reordering the file, or dropping an entry, changes which bicycle a stored index means.
        config.List.push_back(std::move(entry));
    }
    return config;
}

BicyclesConfig LoadBicyclesConfig(const std::string& path) {
    const std::optional<json> data = engine::Resources::LoadJson(path);
    if (!data) {
        Log::Error("[BicyclesConfig] {}: no catalogue could be read", path);
        return {};
    }
    return ParseBicyclesConfig(*data, path);
}

}  // namespace fw
