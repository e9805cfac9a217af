/*
 * Scales wander, delay and overshoot linearly with the missing skill.
 */
#include "app/autopilot_skill.h"

#include <algorithm>
#include <cmath>

namespace fw {

AutopilotSkill AutopilotSkill::FromSkill(float value) {
    AutopilotSkill s;
    // NaN and infinities count as full skill; clamp alone would let NaN through.
    s.skill = std::clamp(std::isfinite(value) ? value : 1.0f, 0.0f, 1.0f);
    const float lack = 1.0f - s.skill;
    s.followsLine = s.skill > 0.0f;
    s.aimWander = lack * 9.0f;
    s.reactionTime = lack * 0.25f;
    s.overshoot = 1.0f + lack * 1.0f;
    return s;
}

}  // namespace fw
