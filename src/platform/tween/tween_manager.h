#pragma once
// Holds the running tweens and drives them once per frame:
//
//   TweenManager tweens;
//   tweens.To([&] { return w.alpha; }, [&](float a) { w.alpha = a; }, 1.0f, 0.25f)
//       .SetEase(Ease::OutSine)
//       .OnComplete([&] { ShowButtons(); });
//   ...
//   tweens.Update(Time::deltaTime(), Time::unscaledDeltaTime());   // every frame
//
// The value type follows the target argument (float, glm::vec2, glm::vec3, glm::vec4 for RGBA),
// so `To(get, set, 1.0f, 0.25f)` deduces float.
//
// Callbacks may create and kill tweens freely, also during Update: a tween created during an
// Update first plays in the next one, a tween killed during an Update does not play again.
// A tween created between Updates plays the whole delta of the next Update.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/tween/tween_state.h"

namespace fw::tween {

class TweenManager {
public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Tweens from the getter's value when playing starts (after the delay) to `to`, over
    // `duration` seconds.
    template <TweenValue V>
    Tween To(std::type_identity_t<std::function<V()>> getter,
             std::type_identity_t<std::function<void(V)>> setter, V to, float duration) {
        if (!getter) return Refuse("To", "no getter");
        return Make<V>(std::move(getter), std::move(setter), std::nullopt, to, duration);
    }

    // Tweens from `from` to `to` over `duration` seconds; no getter needed.
    template <TweenValue V>
    Tween FromTo(std::type_identity_t<std::function<void(V)>> setter, V from, V to,
                 float duration) {
        return Make<V>(nullptr, std::move(setter), from, to, duration);
    }

    // Advances scaled tweens by `deltaTime` and unscaled ones by `unscaledDeltaTime` (seconds).
    void Update(float deltaTime, float unscaledDeltaTime);

    // Kills every tween (of `target`); returns how many were active.
    int KillAll(bool complete = false);
    int Kill(const void* target, bool complete = false);

    bool IsTweening(const void* target) const;
    // Tweens waiting on their delay or playing.
    std::size_t ActiveCount() const;

private:
    template <TweenValue V>
    Tween Make(std::function<V()> getter, std::function<void(V)> setter, std::optional<V> from,
               V to, float duration) {
        if (!setter) return Refuse(from ? "FromTo" : "To", "no setter");
        auto state =
            std::make_shared<detail::ValueTween<V>>(std::move(getter), std::move(setter), from, to);
        state->duration = CheckedDuration(duration);
        return Add(std::move(state));
    }

    static Tween Refuse(const char* what, const char* why);
    static float CheckedDuration(float duration);
    Tween Add(std::shared_ptr<detail::TweenState> state);
    // The tweens matching `target` (all of them if `any`), taken before killing them so
    // callbacks can change the lists meanwhile.
    std::vector<std::shared_ptr<detail::TweenState>> Matching(bool any, const void* target) const;

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    // Created during an Update; joins tweens_ when it ends.
    std::vector<std::shared_ptr<detail::TweenState>> incoming_;
    bool updating_ = false;
};

}  // namespace fw::tween
