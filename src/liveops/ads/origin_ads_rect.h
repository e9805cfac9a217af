#pragma once
// The native advert's slot: a widget whose inner rectangle (realTrans) the platform draws the
// native advert "load_msg" into. Init fits that rectangle to the slot: as wide as the slot's
// smaller side, 0.56 of that high, moved down by an eighth of it. There is one native advert:
// shown in a slot, it leaves any other; a slot switched off closes it only if it holds it.
#include "contracts/liveops/i_origin_ads_rect.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace fw {

namespace ui {
class Widget;
}  // namespace ui

class OriginAdsRect : public engine::Behaviour, public IOriginAdsRect {
public:
    static constexpr const char* kPlace = "load_msg";
    static OriginAdsRect* instance;

    // --- set in the scene: the rectangle the advert fills
    engine::Ref<engine::Transform> realTrans;

    void Init();
    void ShowAds() override;
    // Closes the native advert wherever it shows.
    static void HideAds();
    void CloseAds() override;
    bool HoldsAds() const override { return holder == this; }
    void Refit() override { Init(); }
    bool IsInitialized() const { return initialized; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The slot the native advert was last drawn into; null once it is closed.
    static OriginAdsRect* holder;
    engine::Ref<ui::Widget> rectTrans;
    bool initialized = false;
    // realTrans's height in the layout: Init moves it from there, so fitting again doesn't drift.
    float realBaseY = 0.0f;
    bool realBaseKnown = false;
};

}  // namespace fw
