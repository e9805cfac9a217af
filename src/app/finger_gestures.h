#pragma once
// The autopilot's finger: the touch gestures a player makes (a press below the top band, then
// small sideways drags), emitted as input events, so that every ride of the autopilot goes
// through the game's real input path.
#include "platform/input.h"
#include "platform/mathf.h"
#include "ride/input/input_handler_mobile.h"

#include <functional>
#include <utility>

namespace fw {

// One finger on the screen: presses below the top band, drags only sideways, and turns a wanted
// steering into the steering angle's sign frame by frame (the touch steering is all or nothing
// once the finger moves, so the average of the signs does the fine steering).
class FingerGestures {
public:
    using Sink = std::function<void(const engine::InputEvent&)>;
    explicit FingerGestures(Sink sink) : sink_(std::move(sink)) {}

    // Presses this close to the top edge (pixels) belong to the interface buttons there.
    static constexpr float kTopBand = InputHandlerMobile::TopDeadZone;

    // Puts the finger down at the steering spot of the screen (a no-op while it is down or in
    // the frame right after a lift, which a new gesture could not tell from the lift). False
    // when the screen has no room below the top band.
    bool Press(int screenWidth, int screenHeight);
    void Lift();
    bool IsDown() const { return down_; }
    // One frame of steering: wanted in [-1, 1], angle the steering angle last seen (-1 .. 1).
    void Steer(float wanted, float angle);
    engine::Vector2 Position() const { return position_; }

private:
    void Move(float direction);
    void Emit(engine::InputEvent::Type type);

    Sink sink_;
    bool down_ = false;
    bool liftedLastFrame_ = false;
    engine::Vector2 position_{0.0f};
    float centreX_ = 0.0f;
    float width_ = 0.0f;
    float balance_ = 0.0f;    // wanted minus asked-for steering, summed over the frames
    float commanded_ = 0.0f;  // the sign the last drag asked for; 0 before the first
    int unheard_ = 0;         // frames the ride's angle has disagreed with it
};

}  // namespace fw
