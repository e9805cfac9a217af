/*
 * Keeps the target and the shown value apart; Execute, called once a frame, closes the gap and
 * reports through the callback.
 */
#include "screens/rewards/coins_container.h"

#include "platform/mathf.h"

#include <cmath>

namespace fw {

void CoinsContainer::SetValue(float target) {
    value = target;
    displayValue = target;
    isAnimate = false;
    Report();
}

void CoinsContainer::AnimateTo(float target) {
    value = target;
    isAnimate = true;
}

void CoinsContainer::Execute(float deltaSeconds) {
    if (!isAnimate) return;
    // At speed 10 and 0.02 s the share is 0.2: from 0 to 100 it shows 20, 36, 49.
    displayValue = engine::Mathf::Lerp(displayValue, value, speed * deltaSeconds);
    // A share below 1 leaves a rest each time, so the last tenth is jumped.
    if (std::abs(displayValue - value) < 0.1f) {
        displayValue = value;
        isAnimate = false;
    }
    Report();
}

void CoinsContainer::OnChangeDisplay(std::function<void(int)> display) {
    callback = std::move(display);
}

void CoinsContainer::Release() {
    callback = nullptr;
    isAnimate = false;
}

void CoinsContainer::Report() const {
    if (callback) callback(static_cast<int>(std::lround(displayValue)));
}

}  // namespace fw
