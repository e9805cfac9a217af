/*
 * Builds a ring of dots once, then animates it by giving every dot its own glow that drains while
 * a timer keeps relighting the next dot. Apart from that, Show and Hide fade the whole view; they
 * share one tween handle, so each call stops the fade before it.
 */
#include "screens/preloader/preloader_view.h"

#include "platform/mathf.h"
#include "platform/time.h"
#include "platform/tween/tween_module.h"
#include "platform/ui/view_loader.h"
#include "screens/framework/object_factory.h"
#include "screens/framework/view_components.h"

#include <algorithm>
#include <cmath>

namespace fw {

void PreloaderView::RegisterViewComponent() {
    ui::ViewLoader::Register(
        "PreloaderView",
        [](engine::GameObject& go, const nlohmann::json& j,
           ui::ViewBuildContext& ctx) -> engine::Component* {
            auto* view = go.AddComponent<PreloaderView>();
            ViewFields f(j, fmt::format("View '{}': {} PreloaderView", ctx.Path(), go.name()));
            if (auto v = f.String("dotPrefab")) view->dotPrefab = *v;
            if (auto v = f.Float("radius")) view->radius = *v;
            // A negative count becomes 0, which gives an empty ring.
            if (auto v = f.Int("count")) view->count = std::max(0, *v);
            // Update divides by fadeTime, so zero and negative values are dropped and the default
            // stays.
            if (auto v = f.Float("fadeTime"); v && *v > 0.0f) view->fadeTime = *v;
            if (auto v = f.Float("fadeSpeed")) view->fadeSpeed = *v;
            return view;
        });
}

void PreloaderView::Start() {
    Initialize();
}

void PreloaderView::Initialize() {
    if (isInitialized) return;
    isInitialized = true;
    nextIndex = 0;
    interval = fadeTime * 0.5f;
    for (int i = 0; i < count; ++i) {
        auto* dot = ObjectFactory::Create<ui::Sprite>(dotPrefab, transform());
        // A dot that could not be created leaves a gap in the ring. The list may therefore be
        // shorter than count, and Update wraps by the list's size.
        if (!dot) continue;
        // With 8 dots the step is 45 degrees, so dot 2 stands at 90 degrees, straight above the
        // centre at (0, radius).
        const float angle = static_cast<float>(i) * 360.0f / static_cast<float>(count);
        const float theta = angle * engine::Mathf::Deg2Rad;
        engine::Transform* dt = dot->transform();
        dt->SetLocalEulerAngles({0.0f, 0.0f, angle});
        dt->SetLocalPosition({radius * std::cos(theta), radius * std::sin(theta), 0.0f});
        // The glow falls off along the ring (0.25, 0.125, 0.083 with the default fadeTime), so the
        // trail is there from the start.
        const float glow = fadeTime / static_cast<float>(i + 1);
        dot->SetAlpha(glow);
        items.push_back({dot, glow});
    }
}

void PreloaderView::Update() {
    if (!isInitialized) return;
    const float dt = engine::Time::deltaTime();
    for (LoaderItem& item : items) {
        // The added 0.1 keeps a fully drained dot faintly visible.
        if (item.sprite) item.sprite->SetAlpha(item.time / fadeTime + 0.1f);
        // With the defaults a lit dot drains in one second, 0.25 of glow at 0.25 per second, and
        // then stays at 0.
        item.time = std::max(0.0f, item.time - fadeSpeed * dt);
    }
    interval -= dt;
    if (interval < 0.0f && !items.empty()) {
        // Restarted in full rather than carried over, so a long frame lights one dot and not
        // several.
        interval = fadeTime * 0.5f;
        // Stepping down before use makes the last dot the first to light: with 8 dots the order is
        // 7, 6, 5 and so on.
        --nextIndex;
        if (nextIndex < 0) nextIndex = static_cast<int>(items.size()) - 1;
        items[static_cast<std::size_t>(nextIndex)].time = fadeTime;
    }
}

void PreloaderView::OnDestroy() {
    tweenAlpha.Kill();
}

void PreloaderView::Show(bool aAnimate) {
    SetActive(true);
    tweenAlpha.Kill();
    if (!aAnimate) {
        // Set outright, because an earlier animated Hide leaves the alpha at 0.
        SetAlpha(1.0f);
        return;
    }
    SetAlpha(0.0f);
    engine::Ref<PreloaderView> self(this);
    tweenAlpha = tween::TweenModule::Tweens()
                     .To<float>([self] { return self ? self->Alpha() : 0.0f; },
                                [self](float a) {
                                    if (self) self->SetAlpha(a);
                                },
                                1.0f, kFadeDuration)
                     .SetEase(tween::Ease::OutSine)
                     .SetTarget(this);
}

void PreloaderView::Hide(bool aAnimate) {
    tweenAlpha.Kill();
    if (!aAnimate) {
        SetActive(false);
        return;
    }
    // Unlike Show, no starting alpha is set here, so hiding during a fade-in continues from the
    // alpha reached so far.
    engine::Ref<PreloaderView> self(this);
    tweenAlpha = tween::TweenModule::Tweens()
                     .To<float>([self] { return self ? self->Alpha() : 0.0f; },
                                [self](float a) {
                                    if (self) self->SetAlpha(a);
                                },
                                0.0f, kFadeDuration)
                     .SetEase(tween::Ease::InSine)
                     .SetTarget(this)
                     .OnComplete([self] {
                         // Deactivating waits for the end of the fade, since an inactive view
                         // could not be seen fading.
                         if (self) self->SetActive(false);
                     });
}

}  // namespace fw
