#include "app/finger_gestures.h"

#include <algorithm>
#include <cmath>

namespace fw {

using engine::Vector2;

namespace {

// The summed difference moves the target by itself over this many seconds, so a shortfall of
// the holds (the moments a lift steers nothing) is made up by the next ones.
constexpr float kBalanceHorizon = 0.3f;
constexpr float kMaxBalance = 1.5f * kBalanceHorizon;  // seconds of full steering
// A drag is heard within a frame or two; one still unheard after this many is repeated (a drag
// in a frame without a physics step is overwritten before the ride sees it).
constexpr int kUnheardFrames = 4;
// How clearly the other side must be wanted before a held side is changed for it.
constexpr float kReverse = 0.3f;
// The speed boost grows after every so many seconds of holding the finger (the ride's rule);
// a lift just after it (seconds into the next count) loses little of the next.
constexpr float kBoostHold = 3.0f;
constexpr float kLiftWindowStart = 0.05f, kLiftWindowEnd = 0.3f;

float SignOf(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

bool FingerGestures::Press(int screenWidth, int screenHeight) {
    if (down_) return true;
    if (liftedLastFrame_) {
        liftedLastFrame_ = false;
        return false;
    }
    const float h = static_cast<float>(screenHeight);
    // A third of the way up from the bottom edge, far below the buttons along the top.
    float y = std::floor(h * 0.3f);
    if (h - y <= kTopBand) y = h - kTopBand - 50.0f;
    if (y < 0.0f || screenWidth <= 0) return false;
    balance_ = 0.0f;
    return PressAt(static_cast<float>(screenWidth), y);
}

bool FingerGestures::PressAt(float width, float y) {
    width_ = width;
    centreX_ = std::floor(width_ * 0.5f);
    position_ = Vector2(centreX_, y);
    dragged_ = 0.0f;
    unheard_ = 0;
    downTime_ = 0.0f;
    down_ = true;
    easing_ = false;
    Emit(engine::InputEvent::Type::PointerDown);
    return true;
}

void FingerGestures::Lift() {
    easing_ = false;
    if (!down_) return;
    down_ = false;
    liftedLastFrame_ = true;
    framesSinceLift_ = 0;
    Emit(engine::InputEvent::Type::PointerUp);
}

void FingerGestures::Steer(float wanted, float angle, float dt) {
    liftedLastFrame_ = false;
    ++framesSinceLift_;
    if (!InGesture()) return;
    wanted = std::clamp(wanted, -1.0f, 1.0f);
    wanted_ = wanted;
    dt = std::max(dt, 0.0f);
    sinceChange_ += dt;
    if (down_) downTime_ += dt;
    // A lifted finger steers nothing, whatever angle the ride still shows.
    const float steered = down_ ? angle : 0.0f;
    balance_ = std::clamp(balance_ + (wanted - steered) * dt, -kMaxBalance, kMaxBalance);
    const float target = std::clamp(wanted + balance_ / kBalanceHorizon, -1.0f, 1.0f);

    if (easing_) {
        // Pressed again once the angle has eased down to the target, once it is nearly straight,
        // or when the other side is wanted (the drag follows the press); never in the frame
        // right after the lift.
        const bool sameSide = SignOf(target) == SignOf(angle);
        const bool easedEnough = sameSide && std::fabs(angle) <= std::fabs(target);
        const bool otherSide = !sameSide && std::fabs(target) > kDeadband;
        if (framesSinceLift_ >= 2 &&
            (easedEnough || otherSide || std::fabs(angle) <= kNearStraight))
            PressAt(width_, position_.y);
        return;
    }
    Hold(target, angle);
}

void FingerGestures::Hold(float target, float angle) {
    if (dragged_ != 0.0f) {
        if (angle * dragged_ > 0.9f) {
            dragged_ = 0.0f;
        } else if (++unheard_ > kUnheardFrames) {
            unheard_ = 0;
            Drag(dragged_);
            return;
        }
    }
    const float error = target - angle;
    // Small corrections wait longer between changes than a strong turn, which cannot wait.
    const float dwell = kCalmDwell + (kDwell - kCalmDwell) * std::min(1.0f, std::fabs(wanted_));
    if (std::fabs(error) <= kDeadband || sinceChange_ < dwell || dragged_ != 0.0f) {
        // Stating the position every frame keeps a stray real mouse from dragging the finger.
        Emit(engine::InputEvent::Type::PointerMove);
        return;
    }
    const float direction = SignOf(error);
    // Held to one side, the other side is taken only once the summed difference asks for it
    // clearly, so that the two alternate calmly.
    const bool reversal = angle * direction < 0.0f;
    const bool dragThere = target * direction > (reversal ? kReverse : 0.0f);
    if (!dragThere) {
        // Less of this side: a short lift lets the angle ease back, when it costs little.
        if (LiftIsCheap()) {
            sinceChange_ = 0.0f;
            Lift();
            easing_ = true;
        } else {
            Emit(engine::InputEvent::Type::PointerMove);
        }
        return;
    }
    // More of that side is wanted: a drag, which swings the angle fully there.
    sinceChange_ = 0.0f;
    dragged_ = direction;
    unheard_ = 0;
    Drag(direction);
}

bool FingerGestures::LiftIsCheap() const {
    // Holding the finger earns the speed boost every kBoostHold seconds and a press starts that
    // count again, so the finger eases off by lifting only just after a boost was earned.
    if (downTime_ < kBoostHold) return false;
    const float phase = std::fmod(downTime_, kBoostHold);
    return phase >= kLiftWindowStart && phase <= kLiftWindowEnd;
}

void FingerGestures::Drag(float direction) {
    // Any sideways motion saturates the steering, so the finger moves one pixel away from the
    // middle of the screen but up to six back towards it, and never wanders off the screen.
    const float fromCentre = position_.x - centreX_;
    const bool outwards = fromCentre == 0.0f || (fromCentre > 0.0f) == (direction > 0.0f);
    const float step = outwards ? 1.0f : std::clamp(std::fabs(fromCentre), 1.0f, 6.0f);
    position_.x = std::clamp(position_.x + direction * step, 1.0f, std::max(1.0f, width_ - 2.0f));
    Emit(engine::InputEvent::Type::PointerMove);
}

void FingerGestures::Emit(engine::InputEvent::Type type) {
    if (sink_) sink_(engine::InputEvent{type, position_});
}

}  // namespace fw
