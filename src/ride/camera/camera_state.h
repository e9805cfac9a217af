#pragma once

namespace fw {

// What the chase camera is doing. Nothing switches to AfterTutorial; it keeps its number.
enum class CameraState {
    Tutorial = 0,
    AfterTutorial = 1,
    Playing = 2,
    FinishAndBreak = 3,
    Die = 4,
};

}  // namespace fw
