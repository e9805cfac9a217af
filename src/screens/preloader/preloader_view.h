#pragma once
// The spinner of the loading cover: a ring of dots in which the light runs round backwards, one
// dot every fadeTime / 2 seconds, each lit dot fading slowly after it.
#include "platform/object.h"
#include "platform/tween/tween.h"
#include "platform/ui/sprite.h"
#include "screens/framework/ui_element.h"

#include <string>
#include <vector>

namespace fw {

class PreloaderView : public UIElement {
public:
    static constexpr float kFadeDuration = 0.25f;  // s

    struct LoaderItem {
        engine::Ref<ui::Sprite> sprite;
        float time = 0.0f;  // the dot's remaining glow
    };

    // Layout resource of one dot: a sprite widget.
    std::string dotPrefab;
    float radius = 100.0f;  // UI units from the centre to each dot
    int count = 8;
    // A dot lights with a glow of fadeTime that drains by fadeSpeed per second; the next dot
    // lights fadeTime / 2 seconds later.
    float fadeTime = 0.25f;   // s
    float fadeSpeed = 0.25f;  // glow per second

    // Lets view layouts name the type ("PreloaderView" with "dotPrefab", "radius", "count",
    // "fadeTime", "fadeSpeed").
    static void RegisterViewComponent();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Show(bool aAnimate);
    void Hide(bool aAnimate);

    const std::vector<LoaderItem>& Items() const { return items; }
    int NextIndex() const { return nextIndex; }

private:
    void Initialize();

    std::vector<LoaderItem> items;
    int nextIndex = 0;
    float interval = 0.0f;
    bool isInitialized = false;
    tween::Tween tweenAlpha;
};

}  // namespace fw
