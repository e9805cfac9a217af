#include "liveops/ads/origin_ads_rect.h"

#include "liveops/ads/kx_ads_manager.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/sdk/ad_manager.h"
#include "platform/ui/widget.h"

#include <algorithm>
#include <cmath>

namespace fw {

OriginAdsRect* OriginAdsRect::instance = nullptr;
OriginAdsRect* OriginAdsRect::holder = nullptr;

void OriginAdsRect::Awake() {
    instance = this;
}

void OriginAdsRect::Start() {
    if (!initialized) Init();
}

void OriginAdsRect::Init() {
    initialized = true;
    rectTrans = GetComponent<ui::Widget>();
    auto* own = rectTrans.Get();
    auto* real = realTrans.Get();
    if (!own || !real) return;
    const int side = std::min(own->Width(), own->Height());
    engine::Vector3 p = real->localPosition();
    if (!realBaseKnown) realBaseY = p.y, realBaseKnown = true;
    p.y = realBaseY - static_cast<float>(side) * 0.125f;
    real->SetLocalPosition(p);
    if (auto* area = real->gameObject()->GetComponent<ui::Widget>())
        area->SetDimensions(side, static_cast<int>(std::lround(side * 0.56f)));
}

void OriginAdsRect::ShowAds() {
    if (!initialized) Init();
    if (!realTrans) return;
    holder = this;
    sdk::ADManager::OpenNativeAd(realTrans.Get(), kPlace);
}

void OriginAdsRect::HideAds() {
    holder = nullptr;
    sdk::ADManager::CloseAd(kPlace);
}

void OriginAdsRect::CloseAds() {
    if (HoldsAds()) HideAds();
}

void OriginAdsRect::Update() {
    // The development environment's key to fit the slot again after a layout change.
    if (KXAdsManager::isEditor && engine::Input::GetKeyDown(engine::KeyCode::T)) Init();
}

void OriginAdsRect::OnDisable() {
    // Its panel closed (or a screen over it went): the advert it holds goes with it, one that
    // another panel shows stays.
    if (engine::Application::TryCurrent()) CloseAds();
}

void OriginAdsRect::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (holder == this) holder = nullptr;
}

}  // namespace fw
