/*
 * Samples the ride in Update and, on the space bar, copies all samples so far into the shared
 * record. The two lists grow together, so equal indexes belong to one sample. previous holds the
 * pending sample, which Start sets and which is stored once the wheel has left it behind.
 */
#include "race/paths/way_path_recorder_new.h"

#include "contracts/ride/i_player.h"
#include "contracts/shell/level_args.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace fw {

void WayPathRecorderNew::Awake() {
    if (!player) player = engine::FindObjectOfType<IPlayer>();
    if (!player) engine::Log::Error("[WayPathRecorderNew] no player to record");
}

void WayPathRecorderNew::Start() {
    if (const IPlayer* p = player.Get()) previous = p->FrontWheelPosition();
}

void WayPathRecorderNew::Update() {
    IPlayer* p = player.Get();
    if (!p) return;
    const engine::Vector3 wheel = p->FrontWheelPosition();
    // At 5 m, a wheel 5.2 m away stores previous and becomes the pending sample, so a write lacks
    // the newest one.
    if (engine::Vec3::Distance(wheel, previous) > distanceFromPrevious) {
        positions.push_back(previous);
        rotations.push_back(p->RootObject()->transform()->rotation());
        previous = wheel;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Space) && IsRecord) {
        engine::Log::Dev("write");
        if (!PlayerPathWithRotation)
            PlayerPathWithRotation = std::make_shared<fw::PlayerPathWithRotation>();
        PlayerPathWithRotation->LevelName = LevelArgs::ActiveSceneName();
        PlayerPathWithRotation->Positions = positions;
        PlayerPathWithRotation->Rotations = rotations;
    }
}

}  // namespace fw
