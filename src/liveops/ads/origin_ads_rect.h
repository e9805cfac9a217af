#pragma once
// The native advert's slot: a widget whose inner rectangle (realTrans) the platform draws the
// native advert "load_msg" into. Init fits that rectangle to the slot: as wide as the slot's
// smaller side, 0.56 of that high, moved down by an eighth of it.
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace fw {

namespace ui {
class Widget;
}  // namespace ui

class OriginAdsRect : public engine::Behaviour {
public:
    static constexpr const char* kPlace = "load_msg";
    static OriginAdsRect* instance;

    // --- set in the scene: the rectangle the advert fills
    engine::Ref<engine::Transform> realTrans;

    void Init();
    void ShowAds();
    static void HideAds();
    bool IsInitialized() const { return initialized; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Ref<ui::Widget> rectTrans;
    bool initialized = false;
};

}  // namespace fw
