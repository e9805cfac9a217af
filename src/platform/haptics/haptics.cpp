/*
 * Plays a haptic kind as a timed series of rumble pulses and records every request. Play replaces
 * the pending queue with the kind's pulses, each with its due time, then calls Update, which sends
 * the due ones to the device; later Updates send the rest. Times come from the application's
 * unscaled clock. Without a present pad the request is still recorded, but nothing is queued.
 */
#include "platform/haptics/haptics.h"

#include "platform/application.h"
#include "platform/log.h"

#include <array>

namespace fw::haptics {
namespace {

Haptics::DeviceFactory& Factory() {
    static Haptics::DeviceFactory factory;
    return factory;
}

constexpr std::array<RumblePulse, 2> kSuccess{{{0.25f, 0.6f, 45, 70}, {0.35f, 0.8f, 60, 0}}};
constexpr std::array<RumblePulse, 1> kLight{{{0.0f, 0.45f, 25, 0}}};
constexpr std::array<RumblePulse, 1> kHeavy{{{1.0f, 0.7f, 110, 0}}};
constexpr std::array<RumblePulse, 1> kShock{{{0.6f, 0.6f, 250, 0}}};

}  // namespace

std::string_view HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::Success:
            return "success";
        case HapticKind::LightImpact:
            return "light impact";
        case HapticKind::HeavyImpact:
            return "heavy impact";
        case HapticKind::PhoneShock:
            return "phone shake";
    }
    return "unknown";
}

std::span<const RumblePulse> PatternOf(HapticKind kind) {
    switch (kind) {
        case HapticKind::Success:
            return kSuccess;
        case HapticKind::LightImpact:
            return kLight;
        case HapticKind::HeavyImpact:
            return kHeavy;
        case HapticKind::PhoneShock:
            return kShock;
    }
    return {};
}

Haptics::Haptics(engine::Application& app) : app_(app) {
    // The factory is consulted only here, so setting one later does not change an existing
    // instance.
    if (!app.face().headless() && Factory()) device_ = Factory()();
}

Haptics::~Haptics() = default;

Haptics* Haptics::Current() {
    auto* app = engine::Application::TryCurrent();
    return app ? &app->Module<Haptics>() : nullptr;
}

Haptics* Haptics::Existing() {
    auto* app = engine::Application::TryCurrent();
    return app ? app->FindModule<Haptics>() : nullptr;
}

void Haptics::SetDeviceFactory(DeviceFactory factory) {
    Factory() = std::move(factory);
}

void Haptics::SetDevice(std::unique_ptr<RumbleDevice> device) {
    device_ = std::move(device);
    // Pulses left over from the old device must not play on the new one.
    pending_.clear();
}

void Haptics::Play(HapticKind kind) {
    const double now = app_.clock().unscaledTime;
    const bool pad = device_ && device_->Present();
    events_.push_back({kind, now, pad});
    engine::Log::Dev("[Haptics] {} at {:.2f} s{}", HapticKindName(kind), now,
                     pad ? " (gamepad rumble)" : " (no gamepad: recorded)");
    // Done even without a pad, so an earlier pattern's remaining pulses are dropped too.
    pending_.clear();
    if (!pad) return;
    double due = now;
    for (const RumblePulse& p : PatternOf(kind)) {
        pending_.push_back({p, due});
        // Success started at 10.0 s has its second pulse due at 10.0 + (45 + 70) / 1000 = 10.115
        // s.
        due += (p.milliseconds + p.pauseMilliseconds) / 1000.0;
    }
    // The first pulse is due now, so it starts without waiting for the next frame.
    Update();
}

int Haptics::Count(HapticKind kind) const {
    int n = 0;
    for (const Event& e : events_) n += e.kind == kind ? 1 : 0;
    return n;
}

void Haptics::Update() {
    if (pending_.empty() || !device_) return;
    const double now = app_.clock().unscaledTime;
    while (!pending_.empty() && pending_.front().due <= now) {
        // Copied because the erase destroys the queue entry.
        const RumblePulse p = pending_.front().pulse;
        pending_.erase(pending_.begin());
        device_->Rumble(p.low, p.high, p.milliseconds);
    }
}

}  // namespace fw::haptics
