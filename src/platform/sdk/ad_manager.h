#pragma once
// The SDK's advert manager as the game calls it: open and close a place, whether a rewarded
// place is ready, whether an interstitial place may open at a level, a native advert inside a
// rectangle. Answers come a few frames later on the main thread.
#include "platform/sdk/publisher_sdk.h"

#include <functional>
#include <string>

namespace fw::sdk {

class ADManager {
public:
    // `callBackFun` (may be empty) is called exactly once: true only when a rewarded video
    // earned its reward.
    static void OpenAd(const std::string& adName, std::function<void(bool)> callBackFun = {}) {
        PublisherSdk::Get().OpenAd(adName, std::move(callBackFun));
    }
    static void CloseAd(const std::string& adName) { PublisherSdk::Get().CloseAd(adName); }
    static bool IsAdReady(const std::string& adName) {
        return PublisherSdk::Get().IsAdReady(adName);
    }
    static bool IsAdBeOpenInLevel(const std::string& adName, int level) {
        return PublisherSdk::Get().IsAdBeOpenInLevel(adName, level);
    }
    // `rect` is the object of the widget the advert fills.
    static void OpenNativeAd(engine::Transform* rect, const std::string& adName) {
        PublisherSdk::Get().OpenNativeAd(rect, adName);
    }
};

}  // namespace fw::sdk
