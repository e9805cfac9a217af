#pragma once
// The autopilot's finger: the touch gestures a player makes (a press below the top band, then
// sideways drags held still, and short lifts), emitted as input events, so that every ride of
// the autopilot goes through the game's real input path and looks like a person riding.
#include "platform/input.h"
#include "platform/mathf.h"
#include "ride/input/input_handler_mobile.h"

#include <functional>
#include <utility>

namespace fw {

// One finger on the screen: presses below the top band, drags only sideways, and turns a wanted
// steering into holds. Any sideways drag swings the steering angle fully to that side and a
// still finger keeps the angle, while a lifted finger lets it ease back to straight (and steers
// and pedals nothing meanwhile). So the finger drags to a side and holds, lifts for a moment to
// ease off (pressing again once the angle is down to what is wanted, or near straight), and
// keeps each change for a while (kCalmDwell seconds for small corrections, down to kDwell for a
// full turn); what the steering asked for and what the ride reports are summed up, so that the
// holds average to the wanted steering. A lift stops the pedalling and restarts the count of the
// speed boost, so the finger lifts only just after a boost was earned and otherwise alternates
// the two sides.
class FingerGestures {
public:
    using Sink = std::function<void(const engine::InputEvent&)>;
    explicit FingerGestures(Sink sink) : sink_(std::move(sink)) {}

    // Presses this close to the top edge (pixels) belong to the interface buttons there.
    static constexpr float kTopBand = InputHandlerMobile::TopDeadZone;
    // Seconds the finger keeps to a drag or a lift before it changes to another, for a full turn
    // wanted ...
    static constexpr float kDwell = 0.12f;
    // ... and for small corrections, when the wanted steering is near straight.
    static constexpr float kCalmDwell = 0.3f;
    // How far the wanted steering may differ from the angle held before the finger acts.
    static constexpr float kDeadband = 0.2f;
    // A lifted finger presses again once the angle is this close to straight.
    static constexpr float kNearStraight = 0.06f;

    // Puts the finger down at the steering spot of the screen (a no-op while it is down or in
    // the frame right after a lift, which a new gesture could not tell from the lift). False
    // when the screen has no room below the top band.
    bool Press(int screenWidth, int screenHeight);
    // Ends the gesture (the finger's own short lifts are part of one).
    void Lift();
    bool IsDown() const { return down_; }
    // Down, or lifted for a moment to ease the steering off; false once the gesture ended.
    bool InGesture() const { return down_ || easing_; }
    // One frame of steering: wanted in [-1, 1], angle the steering angle the ride last reported
    // (-1 .. 1), dt the frame's seconds.
    void Steer(float wanted, float angle, float dt);
    engine::Vector2 Position() const { return position_; }

private:
    bool PressAt(float width, float y);
    void Hold(float target, float angle);
    bool LiftIsCheap() const;
    void Drag(float direction);
    void Emit(engine::InputEvent::Type type);

    Sink sink_;
    bool down_ = false;
    bool easing_ = false;  // lifted on its own to let the angle ease off
    bool liftedLastFrame_ = false;
    int framesSinceLift_ = 0;
    engine::Vector2 position_{0.0f};
    float centreX_ = 0.0f;
    float width_ = 0.0f;
    float wanted_ = 0.0f;       // the last wanted steering
    float balance_ = 0.0f;      // seconds of wanted minus reported steering, summed
    float sinceChange_ = 0.0f;  // seconds since the last drag or lift
    float downTime_ = 0.0f;     // seconds since the last press
    float dragged_ = 0.0f;      // side of a drag the ride has not reported yet; 0 when heard
    int unheard_ = 0;           // frames the ride's angle has not shown that drag
};

}  // namespace fw
