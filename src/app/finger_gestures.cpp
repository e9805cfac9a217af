#include "app/finger_gestures.h"

#include <algorithm>
#include <cmath>

namespace fw {

using engine::Vector2;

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
    width_ = static_cast<float>(screenWidth);
    centreX_ = std::floor(width_ * 0.5f);
    position_ = Vector2(centreX_, y);
    balance_ = commanded_ = 0.0f;
    unheard_ = 0;
    down_ = true;
    Emit(engine::InputEvent::Type::PointerDown);
    return true;
}

void FingerGestures::Lift() {
    if (!down_) return;
    down_ = false;
    liftedLastFrame_ = true;
    Emit(engine::InputEvent::Type::PointerUp);
}

void FingerGestures::Steer(float wanted, float angle) {
    liftedLastFrame_ = false;
    if (!down_) return;
    // First-order modulation: once the finger has moved the angle is full left or full right, so
    // each frame picks the sign that keeps the running difference between the wanted steering
    // and the signs asked for small. The ride hears a drag two frames later, so the sum counts
    // what was asked for, not what the angle shows yet.
    balance_ = std::clamp(balance_ + std::clamp(wanted, -1.0f, 1.0f) - commanded_, -2.0f, 2.0f);
    const float want = balance_ >= 0.0f ? 1.0f : -1.0f;
    const float applied = angle > 0.5f ? 1.0f : (angle < -0.5f ? -1.0f : 0.0f);
    if (want != commanded_) {
        commanded_ = want;
        unheard_ = 0;
        Move(want);
    } else if (applied != commanded_ && ++unheard_ > 3) {
        // A drag in a frame without a physics step is overwritten before the ride sees it.
        unheard_ = 0;
        Move(commanded_);
    } else {
        if (applied == commanded_) unheard_ = 0;
        // Stating the position every frame keeps a stray real mouse from dragging the finger.
        Emit(engine::InputEvent::Type::PointerMove);
    }
}

void FingerGestures::Move(float direction) {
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
