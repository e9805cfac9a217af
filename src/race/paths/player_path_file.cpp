/*
 * Converts recorded rides between JSON and PlayerPathWithRotation. Load and Parse differ in where
 * the document comes from and meet in FromJson, which checks the layout, then the positions, then
 * the rotations, and gives up at the first fault through Refuse. ToText writes the layout that
 * FromJson reads, while Problem examines a path already in memory and returns its finding instead
 * of logging it.
 */
#include "race/paths/player_path_file.h"

#include "platform/log.h"
#include "platform/resources.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace fw {

namespace {

using engine::Log;
using nlohmann::json;

// How far a stored rotation may be from unit length: recordings written with fewer digits than
// a float holds still load, anything further off is not a rotation.
constexpr float kRotationLengthTolerance = 0.01f;

// Reads an array of `arity` finite numbers; on failure says why in `error`.
bool ReadNumbers(const json& value, std::size_t arity, float* out, std::string& error) {
    // The caller's buffer must hold arity floats. A fault in a later element leaves the earlier
    // ones already written, so the buffer counts only when the result is true.
    if (!value.is_array() || value.size() != arity) {
        error = fmt::format("must be an array of {} numbers", arity);
        return false;
    }
    for (std::size_t k = 0; k < arity; ++k) {
        if (!value[k].is_number()) {
            error = fmt::format("element {} is not a number", k);
            return false;
        }
        // Checked as a double: a value beyond the float range has no float to become.
        const double d = value[k].get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            error = fmt::format("element {} is not a finite number", k);
            return false;
        }
        out[k] = static_cast<float>(d);
    }
    return true;
}

// Logs the reason and returns the null that means no path, so each check can end in a single
// return. LevelPaths drops such nulls and keeps the other rides.
std::shared_ptr<const PlayerPathWithRotation> Refuse(const std::string& name,
                                                     const std::string& why) {
    Log::Error("[PlayerPathFile] '{}': {}; the path is skipped", name, why);
    return nullptr;
}

std::shared_ptr<const PlayerPathWithRotation> FromJson(const json& document,
                                                       const std::string& name) {
    if (!document.is_object()) return Refuse(name, "the file must hold one JSON object");
    auto levelName = document.find("LevelName");
    if (levelName == document.end() || !levelName->is_string())
        return Refuse(name, "'LevelName' must be a text");
    auto positions = document.find("Positions");
    auto rotations = document.find("Rotations");
    if (positions == document.end() || !positions->is_array())
        return Refuse(name, "'Positions' must be an array");
    if (rotations == document.end() || !rotations->is_array())
        return Refuse(name, "'Rotations' must be an array");
    // The arrays run in parallel: EnemyActive uses one index for a point and its heading. Unequal
    // lengths are therefore refused before any entry is read. Two empty arrays pass and give a
    // path without points.
    if (positions->size() != rotations->size())
        return Refuse(name, fmt::format("'Positions' has {} entries but 'Rotations' has {}",
                                        positions->size(), rotations->size()));

    auto path = std::make_shared<PlayerPathWithRotation>();
    path->LevelName = levelName->get<std::string>();
    path->Positions.reserve(positions->size());
    path->Rotations.reserve(rotations->size());
    std::string error;
    // The index and the text from ReadNumbers make up the message: an entry [1, 2] at index 7 is
    // reported as 'Positions'[7] must be an array of 3 numbers.
    for (std::size_t i = 0; i < positions->size(); ++i) {
        float p[3];
        if (!ReadNumbers((*positions)[i], 3, p, error))
            return Refuse(name, fmt::format("'Positions'[{}] {}", i, error));
        path->Positions.emplace_back(p[0], p[1], p[2]);
    }
    for (std::size_t i = 0; i < rotations->size(); ++i) {
        float q[4];
        if (!ReadNumbers((*rotations)[i], 4, q, error))
            return Refuse(name, fmt::format("'Rotations'[{}] {}", i, error));
        // Stored x, y, z, w; GLM's constructor takes w first.
        engine::Quaternion rotation(q[3], q[0], q[1], q[2]);
        // A length of 0.995 is accepted and scaled to 1 below, while 1.02 is refused. An all-zero
        // rotation has length 0 and is refused too, which keeps the division from dividing by
        // zero.
        const float length = glm::length(rotation);
        if (!std::isfinite(length) || std::fabs(length - 1.0f) > kRotationLengthTolerance)
            return Refuse(name, fmt::format("'Rotations'[{}] has length {}, not 1", i, length));
        path->Rotations.push_back(rotation / length);
    }
    return path;
}

}  // namespace

std::shared_ptr<const PlayerPathWithRotation> PlayerPathFile::Load(
    const std::string& resourcePath) {
    // Resources names the file and the position of a syntax error itself.
    auto document = engine::Resources::LoadJson(resourcePath);
    if (!document) return Refuse(resourcePath, "the file is missing or not valid JSON");
    return FromJson(*document, resourcePath);
}

std::shared_ptr<const PlayerPathWithRotation> PlayerPathFile::Parse(const std::string& text,
                                                                    const std::string& name) {
    // The last argument turns off the parser's exceptions; faulty text gives a discarded value
    // instead, which is tested next.
    json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return Refuse(name, "the text is not valid JSON");
    return FromJson(document, name);
}

// Does not check the path. JSON has no notation for NaN or infinity, so the library writes them as
// null, which FromJson then refuses; asking Problem beforehand finds such values.
std::string PlayerPathFile::ToText(const PlayerPathWithRotation& path) {
    json positions = json::array();
    for (const auto& p : path.Positions) positions.push_back({p.x, p.y, p.z});
    json rotations = json::array();
    // Written x, y, z, w, the order in which FromJson takes them apart; GLM's constructor order
    // would turn the headings into different ones on reading.
    for (const auto& q : path.Rotations) rotations.push_back({q.x, q.y, q.z, q.w});
    // Each inner pair starts with a string, which makes the library build an object and not an
    // array of arrays.
    json document = {
        {"LevelName", path.LevelName}, {"Positions", positions}, {"Rotations", rotations}};
    // Throws if LevelName is not valid UTF-8, the library's default for dump.
    return document.dump();
}

// Reports the first fault only, sizes before values, and an empty result means none was found.
// Rotation lengths are not measured, so this is a weaker test than the one in FromJson: a finite
// rotation of length 2 passes here but is refused on loading.
std::optional<std::string> PlayerPathFile::Problem(const PlayerPathWithRotation& path) {
    if (path.Positions.size() != path.Rotations.size())
        return fmt::format("it has {} positions but {} rotations", path.Positions.size(),
                           path.Rotations.size());
    for (std::size_t i = 0; i < path.Positions.size(); ++i)
        if (!engine::Vec3::IsFinite(path.Positions[i]))
            return fmt::format("position {} is not finite", i);
    for (std::size_t i = 0; i < path.Rotations.size(); ++i)
        if (!engine::Quat::IsFinite(path.Rotations[i]))
            return fmt::format("rotation {} is not finite", i);
    return std::nullopt;
}

}  // namespace fw
