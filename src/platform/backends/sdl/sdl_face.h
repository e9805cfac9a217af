#pragma once
// The windowed face: an SDL2 window with an OpenGL 3.3 core context (the renderer keeps to what
// OpenGL ES 3.0 also has), the mouse and the first touch as the primary pointer, the arrow keys,
// space, Escape as the back key, and the system's preferred language. Under SDL's "offscreen"
// video driver the same code renders through EGL with no display at all.
#include "platform/application.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace fw::engine {

class SdlFace final : public IPlatformFace {
public:
    struct Options {
        std::string title = "Freewheel";
        int width = 414;  // window size in screen coordinates (portrait, like the phone)
        int height = 896;
        bool resizable = true;
        bool vsync = true;
        // Seconds reported for every frame instead of the measured time, and no waiting between
        // frames: screenshots and tests get the same frames on every machine. 0 = real time.
        double fixedFrameTime = 0.0;
        // Dots per inch when the display does not say (the offscreen driver never does).
        float fallbackDpi = 163.0f;
        // An OpenGL ES 3.0 context, as a phone has, instead of desktop OpenGL 3.3 core.
        bool gles = false;
        // The phone's notch / cut-out and home indicator, in screen coordinates like the
        // window size. SDL 2 has no query for a display's safe area (SDL 3's
        // SDL_GetWindowSafeArea is the first), so the desktop takes them from here to show what
        // a phone with such insets shows; all zero, the whole window is safe.
        SafeAreaInsets safeAreaInsets;
    };

    // Opens the window and makes its GL context current; null (with an error line saying why)
    // when no window or no OpenGL 3.3 core (or ES 3.0) context can be had.
    static std::unique_ptr<SdlFace> Create(const Options& options);
    static std::unique_ptr<SdlFace> Create() { return Create(Options{}); }
    ~SdlFace() override;
    SdlFace(const SdlFace&) = delete;
    SdlFace& operator=(const SdlFace&) = delete;

    bool headless() const override { return false; }
    void PollEvents(std::vector<InputEvent>& out) override;
    double NextFrameTime(int targetFrameRate) override;
    void Present() override;
    ScreenInfo screen() const override;
    std::string systemLanguage() const override;

    SDL_Window* window() const { return window_; }
    // Size of the drawable in pixels (larger than the window on a high-density display).
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    const std::string& glVersion() const { return glVersion_; }
    const std::string& glRenderer() const { return glRenderer_; }
    bool vsyncActive() const { return vsyncActive_; }

    // Sees every SDL event before the engine does (the debug console overlay); an event it
    // answers true for is the overlay's alone and does not reach the game.
    using EventFilter = std::function<bool(const SDL_Event&)>;
    void SetEventFilter(EventFilter filter) { eventFilter_ = std::move(filter); }

    // Turns one SDL event into what the engine sees (public so tests can feed synthetic events).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

private:
    SdlFace(const Options& options, SDL_Window* window, void* context);
    void RefreshDrawableSize();
    Vector2 WindowToPixels(int x, int y) const;
    Vector2 TouchToPixels(float nx, float ny) const;

    Options options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    std::string glVersion_, glRenderer_;
    bool vsyncActive_ = false;
    std::uint64_t lastFrameCounter_ = 0;
    bool firstFrame_ = true;
    // Fences (GLsync) of the frames handed to the driver and not yet known to be drawn, oldest
    // first; at most kFramesInFlight stay queued.
    static constexpr std::size_t kFramesInFlight = 2;
    std::deque<void*> framesInFlight_;
    EventFilter eventFilter_;
    // The finger that acts as the primary pointer; -1 while no finger is down.
    std::int64_t primaryFinger_ = -1;
};

}  // namespace fw::engine
