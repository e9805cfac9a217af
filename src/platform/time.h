#pragma once
// The clock of the player loop: frame time, fixed step, game time (scaled), unscaled and real
// time, time scale and frame count. Every time is in seconds.

namespace fw::engine {

// Frame and physics time of the running application (static front over Application's clock).
class Time {
public:
    // Scaled frame time; inside FixedUpdate and the physics step it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Game time: the sum of scaled frame times (the fixed-step clock inside FixedUpdate).
    static float time();
    static double timeAsDouble();
    static float fixedTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    // 0 pauses game time and fixed steps; negative values are refused.
    static void SetTimeScale(float scale);
    // Upper bound of one frame's time (a long stall does not run hundreds of physics steps).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int frameCount();
    static bool inFixedTimeStep();
};

// State of the clock, owned by Application; times in seconds.
struct Clock {
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
    double fixedAccumulator = 0.0;
};

}  // namespace fw::engine
