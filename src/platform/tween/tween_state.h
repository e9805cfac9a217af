#pragma once
// The running state behind a Tween handle; owned by a TweenManager, reached through handles.
#include <glm/glm.hpp>

#include <concepts>
#include <functional>
#include <optional>

#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace fw::tween {

// Restart plays every loop from the start value; Yoyo plays every second loop backwards.
enum class LoopType { Restart, Yoyo };

// The value types a tween interpolates: a scalar, vectors, and RGBA colours as glm::vec4.
template <typename V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, glm::vec2> ||
    std::same_as<V, glm::vec3> || std::same_as<V, glm::vec4>;

namespace detail {

class TweenState {
public:
    virtual ~TweenState() = default;

    // Advances by `dt` seconds, writes the value and fires the callbacks that are due.
    void Step(float dt);
    // Stops at once; completing writes the final value and fires OnComplete first.
    void Kill(bool complete);

    bool alive = true;
    bool started = false;
    float duration = 0.0f;  // seconds of one play
    float delay = 0.0f;     // seconds before the first play
    int loops = 1;          // negative: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    std::optional<AnimationCurve> curve;
    bool ignoreTimeScale = false;
    const void* target = nullptr;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

protected:
    // Reads the start value from the getter unless one was given.
    virtual void Capture() = 0;
    // Writes from + (to - from) * factor through the setter.
    virtual void Apply(float factor) = 0;

private:
    void Start();
    void Finish();
    float Factor(float position) const;

    double delayElapsed_ = 0.0;
    double elapsed_ = 0.0;
};

template <TweenValue V>
class ValueTween final : public TweenState {
public:
    ValueTween(std::function<V()> getter, std::function<void(V)> setter, std::optional<V> from,
               V to)
        : getter_(std::move(getter)), setter_(std::move(setter)), from_(from), to_(to) {}

protected:
    void Capture() override {
        if (!from_) from_ = getter_ ? getter_() : to_;
    }
    void Apply(float factor) override { setter_(glm::mix(*from_, to_, factor)); }

private:
    std::function<V()> getter_;
    std::function<void(V)> setter_;
    std::optional<V> from_;
    V to_;
};

}  // namespace detail
}  // namespace fw::tween
