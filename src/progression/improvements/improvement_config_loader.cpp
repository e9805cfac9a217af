/*
 * Turns a JSON upgrade table into an ImprovementConfig. LoadImprovementConfig fetches the document
 * and hands it to ParseImprovementConfig, which runs ReadKind for each of the three kinds. Faults
 * are logged and end as empty lists, so callers get a usable config without handling errors, and
 * one bad kind leaves the others intact.
 */
#include "progression/improvements/improvement_config_loader.h"

#include "platform/log.h"
#include "platform/resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace fw {

namespace {

using engine::Log;
using nlohmann::json;

std::vector<DataPair> ReadKind(const json& data, const char* kind, const std::string& file) {
    auto it = data.find(kind);
    if (it == data.end() || !it->is_array() || it->empty()) {
        Log::Error("[ImprovementConfig] {}: '{}' must be a non-empty array; that upgrade is off",
                   file, kind);
        return {};
    }
    std::vector<DataPair> out;
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& e = (*it)[i];
        // The contains test has to come first: operator[] on a const json object must not be given
        // a key that is absent.
        const json* price = e.is_object() && e.contains("price") ? &e["price"] : nullptr;
        const json* value = e.is_object() && e.contains("value") ? &e["value"] : nullptr;
        // The parser stores a whole number without a minus sign as unsigned, so -5, 2.5 and 60.0
        // all fail here. The upper bound keeps the cast to int below from overflowing.
        const bool priceOk = price && price->is_number_unsigned() &&
                             price->get<std::uint64_t>() <=
                                 static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        // Measured as a double, because 1e39 is finite there but too large for a float. Negative
        // values pass.
        const bool valueOk = value && value->is_number() && std::isfinite(value->get<double>()) &&
                             std::abs(value->get<double>()) <= std::numeric_limits<float>::max();
        if (!priceOk || !valueOk) {
            Log::Error(
                "[ImprovementConfig] {}: {}[{}] needs a whole 'price' of 0 or more and a "
                "number 'value'; that upgrade is off",
                file, kind, i);
            // Entries already read are dropped too: a fault at index 3 gives an empty list, not
            // the first three entries.
            return {};
        }
        out.push_back({static_cast<int>(price->get<std::uint64_t>()), value->get<float>()});
    }
    return out;
}

}  // namespace

std::string ImprovementConfigName(CycleId id) {
    switch (id) {
        case CycleId::Default:
            return "DefaultBicycle";
        case CycleId::MTB:
            return "MTBBicycle";
        case CycleId::BigWheel:
            return "BigWheelCycle";
        case CycleId::HighWay:
            return "HighWayCycle";
        case CycleId::Square:
            return "SquareCycle";
        case CycleId::Electro:
            return "ElectroCycle";
        case CycleId::Moto:
            return "MotoCycle";
        default:
            return kCycleIdNames.NameOrNumber(id);
    }
}

// The name is part of the path, so Default reads progression/improvements/DefaultBicycle.json; a
// name changed above needs its data file renamed as well.
std::string ImprovementConfigPath(CycleId id) {
    return "progression/improvements/" + ImprovementConfigName(id) + ".json";
}

ImprovementConfig ParseImprovementConfig(const json& data, const std::string& file) {
    ImprovementConfig config;
    if (!data.is_object()) {
        Log::Error("[ImprovementConfig] {}: expected an object; no upgrades", file);
        return config;
    }
    config.maxSpeed = ReadKind(data, "maxSpeed", file);
    config.finishBonus = ReadKind(data, "finishBonus", file);
    config.handling = ReadKind(data, "handling", file);
    return config;
}

ImprovementConfig LoadImprovementConfig(const std::string& path) {
    const std::optional<json> data = engine::Resources::LoadJson(path);
    if (!data) {
        Log::Error("[ImprovementConfig] {}: no upgrade table could be read; no upgrades", path);
        return {};
    }
    return ParseImprovementConfig(*data, path);
}

}  // namespace fw
