#pragma once
// How precisely the autopilot rides, worked out from one skill value between 0 and 1: a less
// skilled autopilot strays from the racing line, reacts late and overshoots its turns, and at
// skill 0 it rides into the trees (the sure crash the fail path is tried with).

namespace fw {

struct AutopilotSkill {
    float skill = 1.0f;
    // False at skill 0: the rider ignores the racing line and rides straight at the next tree
    // ahead, the sure crash that the fail path is tried with.
    bool followsLine = true;
    float aimWander = 0.0f;     // metres the aim strays across the racing line
    float reactionTime = 0.0f;  // seconds before a decision reaches the finger
    float overshoot = 1.0f;     // factor on the turn asked for

    static AutopilotSkill FromSkill(float skill);
};

}  // namespace fw
