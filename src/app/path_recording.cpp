/*
 * Samples a ride and writes it as JSON at the finish. Update waits until there is a player, then
 * puts a recorder on its root object and subscribes to the finish and the death. Finished and
 * Crashed settle result_, which leaves Recording once and is not changed after that, so whichever
 * event comes first decides the outcome.
 */
#include "app/path_recording.h"

#include "contracts/race/player_path_with_rotation.h"
#include "contracts/ride/i_player.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "race/paths/player_path_file.h"
#include "race/paths/way_path_recorder_new.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iostream>

namespace fw {

namespace {

// The division happens in double, so the JSON gets short decimals: 0.1f widened alone would print
// as 0.10000000149011612, while here 100.0000015 rounds to 100 and gives 0.1.
double Rounded(float value) {
    return std::round(static_cast<double>(value) * 1000.0) / 1000.0;
}

}  // namespace

std::string PathRecording::RoundedText(const PlayerPathWithRotation& path) {
    using nlohmann::json;
    json positions = json::array();
    for (const auto& p : path.Positions)
        positions.push_back({Rounded(p.x), Rounded(p.y), Rounded(p.z)});
    json rotations = json::array();
    for (const auto& q : path.Rotations)
        rotations.push_back({Rounded(q.x), Rounded(q.y), Rounded(q.z), Rounded(q.w)});
    json document = {
        {"LevelName", path.LevelName}, {"Positions", positions}, {"Rotations", rotations}};
    return document.dump() + "\n";
}

void PathRecording::Update() {
    // While player_ refers to a player no search is made, so the same player does not get a second
    // recorder.
    if (result_ != Result::Recording || player_) return;
    // The rider comes with the track scene.
    IPlayer* player = engine::FindObjectOfType<IPlayer>();
    if (!player || !player->RootObject()) return;
    player_ = player;
    auto* recorder = player->RootObject()->AddComponent<WayPathRecorderNew>();
    recorder->player = player;
    recorder_ = recorder;
    finish_ = player->Finish().Add([this](void*, const FinishArgs&) { Finished(); });
    die_ = player->Die().Add([this](void*, const PlayerDieArgs&) { Crashed(); });
}

void PathRecording::OnDisable() {
    finish_ = {};
    die_ = {};
}

void PathRecording::Finished() {
    if (result_ != Result::Recording) return;
    const WayPathRecorderNew* recorder = recorder_.Get();
    PlayerPathWithRotation path;
    if (IPlayer* p = player_.Get(); p && p->RootObject() && p->RootObject()->scene())
        path.LevelName = p->RootObject()->scene()->name();
    if (recorder) {
        path.Positions = recorder->Positions();
        path.Rotations = recorder->Rotations();
    }
    // Points are demanded separately, so a path without them is refused even when Problem reports
    // nothing. The refusal comes before the file is opened, so an existing file keeps its content.
    if (auto problem = PlayerPathFile::Problem(path); problem || path.Positions.empty()) {
        std::cerr << "freewheel: the recorded path is not usable ("
                  << (problem ? *problem : std::string("no points")) << "); nothing written\n";
        result_ = Result::Failed;
        return;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << RoundedText(path);
    out.close();
    // The test follows close(), which flushes, so a failed open, write or flush shows in the
    // stream state here.
    if (!out) {
        std::cerr << "freewheel: the path file " << file << " could not be written\n";
        result_ = Result::Failed;
        return;
    }
    result_ = Result::Written;
    engine::Log::Info("[PathRecording] {} points of {} written to {}", path.Positions.size(),
                      path.LevelName, file);
}

void PathRecording::Crashed() {
    if (result_ != Result::Recording) return;
    result_ = Result::Crashed;
    std::cerr << "freewheel: the ride crashed; no path written to " << file << "\n";
}

}  // namespace fw
