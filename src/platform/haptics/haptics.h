#pragma once
// The haptics facility: the phone's short vibration patterns (success, light impact, heavy
// impact, and the publisher platform's phone shake), as this desktop gives them. Where a gamepad
// with rumble motors is plugged in each kind plays as its own rumble pattern; every pattern is
// also recorded with its kind and time and written to the development log, so a headless run
// and its tests see what the player would have felt.
#include "platform/engine_module.h"

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace fw::engine {
class Application;
}

namespace fw::haptics {

enum class HapticKind { Success, LightImpact, HeavyImpact, PhoneShock };
std::string_view HapticKindName(HapticKind kind);

// One step of a rumble pattern: the two motors' strengths (0..1, the low-frequency heavy motor
// and the high-frequency light one), how long they run and the pause before the next step.
struct RumblePulse {
    float low;
    float high;
    int milliseconds;
    int pauseMilliseconds;
};
// The pattern a kind plays as: success a double tap, a light impact one short high buzz, a
// heavy impact one long strong thump, the phone shake a longer even buzz.
std::span<const RumblePulse> PatternOf(HapticKind kind);

// What actually shakes: a gamepad's motors (the SDL face), absent when headless.
class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    // Whether a pad with motors is there now (pads come and go).
    virtual bool Present() = 0;
    // Runs the motors (strengths 0..1) for milliseconds; false when nothing rumbled.
    virtual bool Rumble(float low, float high, int milliseconds) = 0;
};

class Haptics final : public engine::EngineModule {
public:
    using DeviceFactory = std::function<std::unique_ptr<RumbleDevice>()>;

    struct Event {
        HapticKind kind;
        double time;   // the engine's unscaled time, seconds
        bool rumbled;  // a pad played it
    };

    explicit Haptics(engine::Application& app);
    ~Haptics() override;

    // The facility of the running application (created on first use); null without one.
    static Haptics* Current();
    // The facility if it exists already (never creates one).
    static Haptics* Existing();
    // The rumble device windowed faces use; set once at start-up by the program.
    static void SetDeviceFactory(DeviceFactory factory);

    // Replaces the rumble device (a stand-in pad in tests; null for none).
    void SetDevice(std::unique_ptr<RumbleDevice> device);

    // Plays a kind's pattern (a pattern still running is cut short by the new one).
    void Play(HapticKind kind);

    const std::vector<Event>& events() const { return events_; }
    int Count(HapticKind kind) const;
    void ClearEvents() { events_.clear(); }

    // Steps a running pattern to its next pulse.
    void Update() override;

private:
    struct Step {
        RumblePulse pulse;
        double due;
    };

    engine::Application& app_;
    std::unique_ptr<RumbleDevice> device_;
    std::vector<Event> events_;
    std::vector<Step> pending_;
};

}  // namespace fw::haptics
