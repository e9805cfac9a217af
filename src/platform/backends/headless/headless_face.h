#pragma once
// The headless face: no window, no audio device, a fixed frame time, as fast as the CPU goes.
// Input comes from a script: tests and the autopilot queue events or install a per-frame driver.
#include "platform/application.h"

#include <functional>
#include <string>
#include <vector>

namespace fw::engine {

class HeadlessFace final : public IPlatformFace {
public:
    explicit HeadlessFace(ScreenInfo screen = {}, std::string language = "English");

    bool headless() const override { return true; }
    void PollEvents(std::vector<InputEvent>& out) override;
    double NextFrameTime(int targetFrameRate) override;
    ScreenInfo screen() const override { return screen_; }
    std::string systemLanguage() const override { return language_; }

    // Fixed real time of one frame (1/60 s unless set).
    void SetFrameTime(double seconds) { frameTime_ = seconds; }
    void SetSystemLanguage(std::string language) { language_ = std::move(language); }

    // Scripted input, delivered with the next frame.
    void Queue(InputEvent e) { queued_.push_back(e); }
    void PointerDown(Vector2 p) { Queue({InputEvent::Type::PointerDown, p}); }
    void PointerMove(Vector2 p) { Queue({InputEvent::Type::PointerMove, p}); }
    void PointerUp(Vector2 p) { Queue({InputEvent::Type::PointerUp, p}); }
    void KeyDown(KeyCode k) { Queue({InputEvent::Type::KeyDown, {}, k}); }
    void KeyUp(KeyCode k) { Queue({InputEvent::Type::KeyUp, {}, k}); }
    // Called at the start of every frame to produce that frame's events (the autopilot).
    using Driver = std::function<void(HeadlessFace&)>;
    void SetDriver(Driver driver) { driver_ = std::move(driver); }

private:
    ScreenInfo screen_;
    std::string language_;
    double frameTime_ = 1.0 / 60.0;
    std::vector<InputEvent> queued_;
    Driver driver_;
};

// The system language from a POSIX locale string ("ru_RU.UTF-8" -> "Russian",
// "zh_TW" -> "Chinese (Traditional)"), named as the platform names languages.
std::string LanguageNameFromLocale(const std::string& locale);

}  // namespace fw::engine
