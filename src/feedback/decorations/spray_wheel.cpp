/*
 * Keeps the list of enabled wheels. Enabled returns the live list, so no wheel may be enabled or
 * disabled while a caller is iterating over it.
 */
#include "feedback/decorations/spray_wheel.h"

#include "platform/game_object.h"

#include <algorithm>

namespace fw {

namespace {

std::vector<SprayWheel*>& SprayWheelList() {
    static std::vector<SprayWheel*> wheels;
    return wheels;
}

}  // namespace

SprayWheel* SprayWheel::Attach(engine::GameObject& bicycle, engine::Vector3 contact) {
    auto* wheel = bicycle.AddComponent<SprayWheel>();
    wheel->contact = contact;
    return wheel;
}

const std::vector<SprayWheel*>& SprayWheel::Enabled() {
    return SprayWheelList();
}

// Forgets the old position, so a bicycle moved while disabled does not gain a false speed.
void SprayWheel::OnEnable() {
    seen = false;
    owed = 0.0f;
    SprayWheelList().push_back(this);
}

void SprayWheel::OnDisable() {
    std::erase(SprayWheelList(), this);
}

}  // namespace fw
