/*
 * Moves upgrade records between the preference store and an in-memory list holding one model per
 * bicycle. LoadCycle answers from the list and goes to the store and FromJson on a miss; SaveCycle
 * writes both, so the two agree after it. Reset writes to the store alone, and ClearCache or
 * Preload must follow before the fresh records are seen. Reading is tolerant: each faulty member
 * is replaced on its own, and the key a record was found under decides its bicycle.
 */
#include "progression/improvements/cycle_db.h"

#include "platform/log.h"
#include "platform/prefs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

using engine::Log;
using nlohmann::json;

std::string KeyOf(CycleId id) {
    return kCycleIdNames.NameOrNumber(id);
}

// A stored level: a whole number in 0 .. kMaxLevel; anything else is logged and made sane.
int ReadLevel(const json& record, const char* member, const std::string& key) {
    auto it = record.find(member);
    if (it == record.end()) {
        Log::Warning("[CycleDB] record {} has no '{}'; reading 0", key, member);
        return 0;
    }
    // This test must come before is_number_integer, which is also true for unsigned values. The
    // parser stores whole numbers from 0 up as unsigned, so the integer case below is left with
    // the negative ones.
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        // Compared at full width before narrowing, so a huge stored level ends at the maximum
        // instead of wrapping in the cast.
        if (v > static_cast<std::uint64_t>(CycleDB::kMaxLevel)) {
            Log::Warning("[CycleDB] record {}: '{}' is {}; reading {}", key, member, v,
                         CycleDB::kMaxLevel);
            return CycleDB::kMaxLevel;
        }
        return static_cast<int>(v);
    }
    if (it->is_number_integer()) {
        Log::Warning("[CycleDB] record {}: '{}' is {}; reading 0", key, member,
                     it->get<std::int64_t>());
        return 0;
    }
    // A whole number too long for an integer arrives as a floating-point one.
    if (it->is_number_float()) {
        const double d = it->get<double>();
        // A thirty-digit level passes and reads as the maximum, while 1500000.5 fails the floor
        // test and reads 0.
        if (std::isfinite(d) && d == std::floor(d) && d > CycleDB::kMaxLevel) {
            Log::Warning("[CycleDB] record {}: '{}' is {}; reading {}", key, member, d,
                         CycleDB::kMaxLevel);
            return CycleDB::kMaxLevel;
        }
    }
    Log::Warning("[CycleDB] record {}: '{}' is not a whole number ({}); reading 0", key, member,
                 it->dump());
    return 0;
}

}  // namespace

std::vector<CycleModel>& CycleDB::cache() {
    static std::vector<CycleModel> c;
    return c;
}

void CycleDB::ClearCache() {
    cache().clear();
}

void CycleDB::Preload() {
    // Without this LoadCycle would find the old models and never reach the store.
    cache().clear();
    for (CycleId id : AllCycleIds()) LoadCycle(id);
}

// Returns a copy, so a changed level takes effect only when the model is passed to SaveCycle. A
// bicycle with no stored text gets a new model, which is cached but not written to the store.
CycleModel CycleDB::LoadCycle(CycleId id) {
    auto& c = cache();
    for (const CycleModel& m : c)
        if (m.id == id) return m;
    CycleModel model;
    model.id = id;
    const std::string key = KeyOf(id);
    if (engine::PlayerPrefs::HasKey(key)) {
        const std::string text = engine::PlayerPrefs::GetString(key, "");
        if (!text.empty()) model = FromJson(id, text);
    }
    c.push_back(model);
    return model;
}

void CycleDB::SaveCycle(const CycleModel& model) {
    engine::PlayerPrefs::SetString(KeyOf(model.id), ToJson(model));
    // Replacing in place keeps one model per bicycle; LoadCycle returns the first match, so a
    // second one would never be read.
    for (CycleModel& m : cache())
        if (m.id == model.id) {
            m = model;
            return;
        }
    cache().push_back(model);
}

void CycleDB::Reset() {
    for (CycleId id : AllCycleIds()) {
        CycleModel fresh;
        fresh.id = id;
        engine::PlayerPrefs::SetString(KeyOf(id), ToJson(fresh));
    }
}

std::string CycleDB::ToJson(const CycleModel& m) {
    // Doubled braces are how fmt writes a literal brace. The member names must match those
    // FromJson looks up, or saved levels would read back as 0.
    return fmt::format(R"({{"id":{},"maxSpeed":{},"finishBonus":{},"handling":{},"isLocked":{}}})",
                       static_cast<int>(m.id), m.maxSpeed, m.finishBonus, m.handling,
                       m.isLocked ? "true" : "false");
}

CycleModel CycleDB::FromJson(CycleId id, std::string_view text) {
    CycleModel model;
    model.id = id;
    const std::string key = KeyOf(id);
    // Checked before parsing, and the log gives the length rather than the text, so an oversized
    // record costs neither a parse nor a huge log line.
    if (text.size() > kMaxRecordLength) {
        Log::Warning("[CycleDB] record {} is {} characters long; reading a new bicycle", key,
                     text.size());
        return model;
    }
    // With exceptions off, malformed text yields a discarded value, which the next test turns into
    // a new bicycle.
    json record = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (record.is_discarded() || !record.is_object()) {
        Log::Warning("[CycleDB] record {} is not a JSON object ({}); reading a new bicycle", key,
                     text);
        return model;
    }
    // This loop just reports. An unknown member disappears at the next save, since ToJson writes
    // the five known ones.
    for (auto& [member, value] : record.items()) {
        static constexpr std::string_view known[] = {"id", "maxSpeed", "finishBonus", "handling",
                                                     "isLocked"};
        if (std::find(std::begin(known), std::end(known), member) == std::end(known))
            Log::Warning("[CycleDB] record {} has the unknown member '{}'; ignored", key, member);
    }
    // The key decides whose record it is: a record naming another bicycle must not be saved
    // over that bicycle's own record.
    auto storedId = record.find("id");
    // The type test has to precede get, which throws on a text or an object. A mismatch is logged
    // and the levels are still read: a record under bicycle 1's key naming id 2 loads as bicycle
    // 1.
    if (storedId == record.end() || !storedId->is_number_integer() ||
        storedId->get<std::int64_t>() != static_cast<int>(id))
        Log::Warning("[CycleDB] record {} names id {} instead of {}; reading it as {}", key,
                     storedId == record.end() ? std::string("none") : storedId->dump(),
                     static_cast<int>(id), key);
    model.maxSpeed = ReadLevel(record, "maxSpeed", key);
    model.finishBonus = ReadLevel(record, "finishBonus", key);
    model.handling = ReadLevel(record, "handling", key);
    // A missing 'isLocked' keeps the model's default without a log line, unlike a missing level.
    if (auto locked = record.find("isLocked"); locked != record.end()) {
        if (locked->is_boolean())
            model.isLocked = locked->get<bool>();
        else
            Log::Warning("[CycleDB] record {}: 'isLocked' is not true or false; reading false",
                         key);
    }
    return model;
}

}  // namespace fw
