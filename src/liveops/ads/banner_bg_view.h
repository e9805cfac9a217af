#pragma once
// The strip behind the banner advert at the bottom of the screen: it sits on the screen's
// bottom edge, raised by half the safe area's bottom inset, and is as high as the banner at the
// screen's density (the banner's height at the reference density, scaled down on lower ones).
// It follows every change of the safe area, and fades in and out on request.
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/object.h"
#include "platform/tween/tween.h"

namespace fw {

class IGame;

namespace ui {
class Sprite;
}  // namespace ui

class BannerBGView : public engine::Behaviour {
public:
    // --- set in the scene
    engine::Ref<ui::Sprite> spriteRef;
    float bannerHeight = 136.0f;  // UI units at the reference density
    float defaultDpi = 326.0f;

    // A safe area to use instead of the device's (tests); pixels, origin at the bottom left.
    void SetSafeArea(float aX, float aY, float aWidth, float aHeight);
    engine::Rect GetSafeArea() const;
    engine::Rect LastSafeArea() const { return lastSafeArea; }

    void ShowHandler();
    void HideHandler();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplySafeArea(engine::Rect area);
    void Fade(float to, bool easeOut);

    engine::Ref<IGame> game;
    engine::Rect lastSafeArea{0, 0, 0, 0};
    engine::Rect faceSafeArea{0, 0, 0, 0};
    bool isFakeSafeArea = false;
    tween::Tween tweenAlpha;
};

}  // namespace fw
