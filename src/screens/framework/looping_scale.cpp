/*
 * Runs an endless yoyo tween of the local scale, started on enable and ended on disable or
 * destroy; with the default duration a full swing takes 1.2 seconds, 0.6 each way.
 */
#include "screens/framework/looping_scale.h"

#include "platform/object.h"
#include "platform/transform.h"
#include "platform/tween/tween_module.h"

namespace fw {

void LoopingScale::OnEnable() {
    // Ends any earlier swing, so two tweens never write the scale together.
    loop.Kill();
    engine::Ref<engine::Transform> t(transform());
    t->SetLocalScale(from);
    loop = tween::TweenModule::Tweens()
               .FromTo<engine::Vector3>(
                   [t](engine::Vector3 s) {
                       if (t) t->SetLocalScale(s);
                   },
                   from, to, duration)
               .SetEase(ease)
               .SetLoops(-1, tween::LoopType::Yoyo)
               .SetTarget(this);
}

void LoopingScale::OnDisable() {
    loop.Kill();
    transform()->SetLocalScale(from);
}

void LoopingScale::OnDestroy() {
    loop.Kill();
}

}  // namespace fw
