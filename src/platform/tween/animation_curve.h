#pragma once
// A keyframed curve: keys of (time, value, inTangent, outTangent), cubic Hermite between
// neighbouring keys and constant outside the first and last key. An infinite tangent on either
// side of a segment makes that segment a step that holds the left key's value.
//
// A curve over t in [0, 1] can also serve as a tween's easing (Tween::SetEase).
#include <initializer_list>
#include <vector>

namespace fw::tween {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys may come in any order; a key at a time already taken is dropped with a log line.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(const std::vector<Keyframe>& keys);

    // Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Flat tangents at both ends: a smooth S from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    // Inserts in time order and returns the key's index, or -1 (logged) if a key already sits at
    // that time or the time is not finite.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    // Removes the key at `index`; an index out of range is logged and ignored.
    void RemoveKey(int index);

    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    // Value at `time`; an empty curve is 0 everywhere.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace fw::tween
