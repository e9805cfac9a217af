#pragma once
// What the player does and what the screen is: the events a face reports between two frames,
// the state they add up to this frame (primary pointer, keys, screen size, safe area, dpi), and
// the static fronts Input and Screen through which game code reads that state.
#include "platform/mathf.h"

#include <array>
#include <vector>

namespace fw::engine {

enum class KeyCode {
    None,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Escape,
    Return,
    F1,
    M,
    T,
    Count
};

// What a face of the program reports between two frames, in order.
struct InputEvent {
    // FocusLost and FocusGained: the app went to the background (minimised, hidden, another app
    // in front) and came back.
    enum class Type {
        PointerDown,
        PointerUp,
        PointerMove,
        KeyDown,
        KeyUp,
        Quit,
        Resize,
        FocusLost,
        FocusGained
    };
    Type type;
    Vector2 position{0};  // pixels, origin at the bottom left (pointer events)
    KeyCode key = KeyCode::None;
    int width = 0, height = 0;  // Resize
};

// How far a phone's notch or cut-out (top), home indicator (bottom) and rounded corners reach
// into the screen, in pixels from each edge.
struct SafeAreaInsets {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool operator==(const SafeAreaInsets&) const = default;
};

struct ScreenInfo {
    int width = 828;
    int height = 1792;
    float dpi = 326.0f;
    // The part of the screen nothing covers, in pixels with the origin at the bottom left; it
    // follows the screen size by keeping `insets` when the window is resized.
    Rect safeArea{0, 0, 828, 1792};
    SafeAreaInsets insets;
};

// The safe area of a screen of that size with those insets (never less than nothing).
Rect SafeAreaOf(int width, int height, const SafeAreaInsets& insets);

// Primary pointer (mouse or first touch), keys and screen, as seen by this frame.
class Input {
public:
    // Pointer button 0 is the primary pointer.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static SafeAreaInsets safeAreaInsets();
    // Stands in for the platform's own report of the insets (tests, the debug console); the
    // safe area follows at once.
    static void SetSafeAreaInsets(const SafeAreaInsets& insets);
};

// Per-frame input state, owned by Application; fed the face's events once per frame.
class InputState {
public:
    void BeginFrame(const std::vector<InputEvent>& events);
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerPressed() const { return pointerPressed_; }
    bool pointerReleased() const { return pointerReleased_; }
    Vector2 pointerPosition() const { return pointerPosition_; }
    bool key(KeyCode k) const { return keys_[static_cast<int>(k)]; }
    bool keyPressed(KeyCode k) const { return pressed_[static_cast<int>(k)]; }
    bool keyReleased(KeyCode k) const { return released_[static_cast<int>(k)]; }
    bool quitRequested() const { return quit_; }
    // Whether the app is in front; true until the face reports otherwise.
    bool hasFocus() const { return hasFocus_; }
    ScreenInfo screen;
    bool multiTouchEnabled = false;

private:
    static constexpr int kKeys = static_cast<int>(KeyCode::Count);
    bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
    Vector2 pointerPosition_{0};
    std::array<bool, kKeys> keys_{}, pressed_{}, released_{};
    bool quit_ = false;
    bool hasFocus_ = true;
};

}  // namespace fw::engine
