/*
 * Keeps keyframes sorted by time and turns a time into a value. Both list constructors and the
 * static builders feed their keys through AddKey, which holds the invariant that Evaluate relies
 * on: finite, strictly increasing key times. Evaluate then clamps to the end keys or finds the
 * segment around the time by binary search and blends its two keys.
 */
#include "platform/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"

namespace fw::tween {

using engine::Log;

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve::AnimationCurve(const std::vector<Keyframe>& keys) {
    for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With equal times the slope falls back to 0, which avoids a division by zero; AddKey then
    // drops the second key, leaving a curve that is v0 everywhere.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve{{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}};
}

int AnimationCurve::AddKey(Keyframe key) {
    if (!std::isfinite(key.time)) {
        Log::Warning("AnimationCurve: key time {} is not finite; key ignored", key.time);
        return -1;
    }
    // Finds the first key not earlier than the new one, which is both the insertion point and the
    // only place a duplicate time can sit.
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys_.end() && at->time == key.time) {
        Log::Warning("AnimationCurve: a key already exists at time {}; key ignored", key.time);
        return -1;
    }
    // Taken before the insert, which may reallocate the vector and invalidate the iterator.
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) {
        Log::Warning("AnimationCurve: no key {} to remove (curve has {})", index, Length());
        return;
    }
    keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // Written as "not after" so a NaN time lands on the first key instead of poisoning the value.
    if (!(time > keys_.front().time)) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The checks above leave only times strictly inside the key range, so the search finds neither
    // the first key nor the end and right - 1 is valid. A time exactly on an inner key picks the
    // segment starting there: with keys at 0, 1 and 3, time 1 gives k0 at 1, k1 at 3 and s = 0.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *right;
    const Keyframe& k0 = *(right - 1);
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are slopes in value per second, so they are scaled by the segment length.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    // With flat tangents only the value terms remain: from 0 to 1 at s = 0.25 this gives -2 *
    // 0.015625 + 3 * 0.0625 = 0.15625.
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * k0.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * k1.value + (s3 - s2) * m1;
}

}  // namespace fw::tween
