/*
 * Turns the events reported between two frames into pollable state and serves it to game code.
 * BeginFrame folds the event list into the InputState held by the current Application; the static
 * Input and Screen functions then read that one state through S(). Held flags, pointer position,
 * screen and focus carry over between frames, while pressed and released flags describe just the
 * latest BeginFrame. So BeginFrame has to run before a frame's code asks for input.
 */
#include "platform/input.h"

#include "platform/application.h"

#include <algorithm>

namespace fw::engine {
namespace {
InputState& S() {
    return Application::Current().input();
}
}  // namespace

// Left and bottom are clamped first and right and top get what remains, so the size can't go
// negative. With width 100, left 70 and right 50, right becomes 30 and the area has width 0. Width
// and height must not be negative, since std::clamp needs ordered bounds.
Rect SafeAreaOf(int width, int height, const SafeAreaInsets& insets) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = std::clamp(insets.left, 0.0f, w);
    const float bottom = std::clamp(insets.bottom, 0.0f, h);
    const float right = std::clamp(insets.right, 0.0f, w - left);
    const float top = std::clamp(insets.top, 0.0f, h - bottom);
    return {left, bottom, w - left - right, h - bottom - top};
}

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    pointerPressed_ = pointerReleased_ = false;
    pressed_.fill(false);
    released_.fill(false);
    // Order matters: a down and an up in one list leave the pointer not held but both pressed and
    // released set, so a tap shorter than a frame is still seen.
    for (const InputEvent& e : events) {
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                pointerPosition_ = e.position;
                if (!pointerHeld_) pointerPressed_ = true;
                pointerHeld_ = true;
                break;
            case InputEvent::Type::PointerUp:
                pointerPosition_ = e.position;
                if (pointerHeld_) pointerReleased_ = true;
                pointerHeld_ = false;
                break;
            case InputEvent::Type::PointerMove:
                pointerPosition_ = e.position;
                break;
            case InputEvent::Type::KeyDown: {
                int k = static_cast<int>(e.key);
                // Repeated KeyDown events for a key already held, as keyboards send, don't count
                // as new presses.
                if (!keys_[k]) pressed_[k] = true;
                keys_[k] = true;
                break;
            }
            case InputEvent::Type::KeyUp: {
                int k = static_cast<int>(e.key);
                if (keys_[k]) released_[k] = true;
                keys_[k] = false;
                break;
            }
            case InputEvent::Type::Quit:
                quit_ = true;
                break;
            case InputEvent::Type::Resize:
                screen.width = e.width;
                screen.height = e.height;
                // Uses the size stored just above with the insets kept from before.
                screen.safeArea = SafeAreaOf(e.width, e.height, screen.insets);
                break;
            case InputEvent::Type::FocusLost:
                hasFocus_ = false;
                break;
            case InputEvent::Type::FocusGained:
                hasFocus_ = true;
                break;
        }
    }
}

bool Input::GetMouseButton(int button) {
    return button == 0 && S().pointerHeld();
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && S().pointerPressed();
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && S().pointerReleased();
}
Vector2 Input::mousePosition() {
    return S().pointerPosition();
}
int Input::touchCount() {
    // One pointer is tracked, so this is 0 or 1 whatever multiTouchEnabled says.
    return S().pointerHeld() ? 1 : 0;
}
bool Input::GetKey(KeyCode key) {
    return S().key(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return S().keyPressed(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return S().keyReleased(key);
}
bool Input::multiTouchEnabled() {
    return S().multiTouchEnabled;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouchEnabled = enabled;
}

int Screen::width() {
    return S().screen.width;
}
int Screen::height() {
    return S().screen.height;
}
float Screen::dpi() {
    return S().screen.dpi;
}
Rect Screen::safeArea() {
    return S().screen.safeArea;
}
SafeAreaInsets Screen::safeAreaInsets() {
    return S().screen.insets;
}
void Screen::SetSafeAreaInsets(const SafeAreaInsets& insets) {
    ScreenInfo& s = S().screen;
    // Kept as given, unclamped, so a later Resize can apply them afresh. On 828 by 1792, top 100
    // and bottom 50 give a safe area at y 50 with height 1642.
    s.insets = insets;
    s.safeArea = SafeAreaOf(s.width, s.height, insets);
}

}  // namespace fw::engine
