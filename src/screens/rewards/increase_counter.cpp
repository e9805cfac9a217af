/*
 * Counts a value down in steps and shows each one by rolling labels past each other. ResetCounter
 * starts a round and needs the labels resolved by then, because it sizes the rolls and the free
 * flags to match them; until it runs, the counter is stopped. Update feeds Tick, which lowers the
 * value when a step is due, has AnimateChange swap the labels and then raises the event. A label
 * taken by TakeFreeLabel comes back when its roll out ends.
 */
#include "screens/rewards/increase_counter.h"

#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/view_components.h"

#include <fmt/format.h>

#include <algorithm>

namespace fw {

void IncreaseCounter::RegisterViewComponent() {
    ui::ViewLoader::Register(
        "IncreaseCounter",
        [](engine::GameObject& go, const nlohmann::json& j,
           ui::ViewBuildContext& ctx) -> engine::Component* {
            auto* counter = go.AddComponent<IncreaseCounter>();
            ViewFields f(j, fmt::format("View '{}': {} IncreaseCounter", ctx.Path(), go.name()));
            if (auto v = f.Int("max")) counter->max = *v;
            if (auto v = f.Int("min")) counter->min = *v;
            if (auto v = f.Float("decreaseSpeed")) counter->decreaseSpeed = *v;
            std::vector<std::string> labels;
            if (auto it = j.find("labels"); it != j.end() && it->is_array())
                for (const auto& name : *it)
                    if (name.is_string()) labels.push_back(name.get<std::string>());
            engine::Ref<IncreaseCounter> self(counter);
            engine::GameObject* from = &go;
            // Labels and the alignment reference are given by name, so they are looked up once the
            // deferred steps run. A name that leads to no label is reported and left out, which
            // can make `labels` shorter than the layout's list.
            ctx.Defer([self, from, &ctx, labels, align = f.String("alignRef")] {
                if (!self) return;
                for (const auto& name : labels) {
                    engine::Transform* t = ctx.Resolve(name, *from);
                    auto* label = t ? t->gameObject()->GetComponent<ui::Label>() : nullptr;
                    if (label)
                        self->labels.emplace_back(label);
                    else
                        ctx.Error(fmt::format("IncreaseCounter label '{}' is no label", name));
                }
                if (align) self->alignRef = ctx.Resolve(*align, *from);
            });
            return counter;
        });
}

void IncreaseCounter::ResetCounter() {
    // Old rolls stop before the labels are hidden and handed out afresh, or they would keep moving
    // them in the new round.
    for (auto& roll : rolls) roll.Kill();
    rolls.assign(labels.size(), tween::Tween());
    availLabels.assign(labels.size(), true);
    for (auto& label : labels)
        if (label) label->gameObject()->SetActive(false);
    value = max;
    // No value from 0 up equals -1, so the first step counts as a change even when `min` holds the
    // value where it was.
    prevValue = -1;
    // With a step of 1 s the start value stays for 1.5 s, then the next ones follow at 2.5 s, 3.5
    // s and so on.
    currentTime = decreaseSpeed + 0.5f;
    prevLabelIndex = -1;
    // Follows the setting of `value`, which ShowLabel prints.
    curLabelIndex = TakeFreeLabel();
    ShowLabel(curLabelIndex, kLabelRestY);
    isStopped = false;
}

void IncreaseCounter::Update() {
    Tick(engine::Time::deltaTime());
}

void IncreaseCounter::OnDestroy() {
    for (auto& roll : rolls) roll.Kill();
}

void IncreaseCounter::Tick(float deltaSeconds) {
    // Runs before the stop check, so a stopped counter still follows its reference. Only x is
    // copied, and as a local position, so the two line up when their parents share the same
    // horizontal origin and scale.
    if (auto* align = alignRef.Get()) {
        engine::Vector3 p = transform()->localPosition();
        transform()->SetLocalPosition({align->localPosition().x, kCounterY, p.z});
    }
    if (isStopped) return;
    currentTime -= deltaSeconds;
    if (currentTime > 0.0f) return;
    // From 1 with `min` 0 the step gives 0 and raises the event; the next gives max(-1, 0) = 0,
    // equal to prevValue, and passes silently.
    value = std::max(value - 1, min);
    if (value != prevValue) {
        AnimateChange();
        // The value is already lowered here, so a listener that calls Value() gets the same number
        // as its argument.
        EventChanged.Invoke(this, value);
        prevValue = value;
    }
    // Restarts from the full step without the overrun: a 3 s frame at 1 s per step still lowers
    // the value by just one.
    currentTime = decreaseSpeed;
}

// Takes the lowest free label that still exists, or returns -1, which ShowLabel and Roll ignore.
// Two labels are enough while a step lasts longer than the 0.25 s roll: 0 is shown, 1 rolls in as
// 0 leaves, then 0 is free again.
int IncreaseCounter::TakeFreeLabel() {
    for (std::size_t i = 0; i < availLabels.size(); ++i)
        if (availLabels[i] && labels[i]) {
            availLabels[i] = false;
            return static_cast<int>(i);
        }
    return -1;
}

void IncreaseCounter::ShowLabel(int index, float y) {
    if (index < 0) return;
    ui::Label* label = labels[index].Get();
    label->gameObject()->SetActive(true);
    label->SetText(fmt::format("x{0}", value));
    engine::Vector3 p = label->transform()->localPosition();
    label->transform()->SetLocalPosition({p.x, y, p.z});
}

void IncreaseCounter::AnimateChange() {
    const int outgoing = curLabelIndex;
    // Taken while the outgoing label is still marked as in use, so the two can't be the same one.
    const int incoming = TakeFreeLabel();
    prevLabelIndex = outgoing;
    curLabelIndex = incoming;
    ShowLabel(incoming, kLabelInY);
    Roll(incoming, kLabelRestY, false);
    Roll(outgoing, kLabelOutY, true);
}

// Rolls a label from its present height, so one caught at 20 on its way in leaves from 20 towards
// -46 without a jump.
void IncreaseCounter::Roll(int index, float toY, bool freeAtEnd) {
    if (index < 0) return;
    engine::Ref<ui::Label> label = labels[index];
    engine::Ref<IncreaseCounter> self(this);
    // The label may still be rolling in; two tweens on one label would fight over its height.
    rolls[index].Kill();
    rolls[index] =
        tween::TweenModule::Tweens()
            .To<float>([label] { return label ? label->transform()->localPosition().y : 0.0f; },
                       [label](float y) {
                           if (!label) return;
                           engine::Vector3 p = label->transform()->localPosition();
                           label->transform()->SetLocalPosition({p.x, y, p.z});
                       },
                       toY, kRollDuration)
            .SetEase(tween::Ease::OutCubic)
            .SetTarget(this)
            .OnComplete([self, label, index, freeAtEnd] {
                // Only the outgoing roll frees its label. The incoming one stays taken while
                // shown, until a later step rolls it out.
                if (!self || !freeAtEnd) return;
                if (label) label->gameObject()->SetActive(false);
                self->availLabels[index] = true;
            });
}

}  // namespace fw
