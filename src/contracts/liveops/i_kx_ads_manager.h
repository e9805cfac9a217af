#pragma once
// The ads manager as the screens reach it: the advert places, whether a rewarded video can be
// offered, rewarded videos (the answer says whether the reward is earned), interstitials, the
// banner and the native advert slot, the progress reports to the publisher's statistics and the
// store channel's rules. Answers arrive on the main thread a few frames after the request.
#include "platform/event.h"

#include <functional>
#include <string>

namespace fw {

class IKXAdsManager {
public:
    virtual ~IKXAdsManager() = default;

    // The advert places.
    static constexpr const char* level_fail = "level_fail";
    static constexpr const char* level_win = "level_win";
    static constexpr const char* pause = "pause";
    static constexpr const char* exit_game = "exit_game";
    static constexpr const char* revive_video = "revive_video";
    static constexpr const char* level_fail_mfzs = "level_fail_mfzs";
    static constexpr const char* level_win_mfzs = "level_win_mfzs";
    static constexpr const char* double_mfzs = "double_mfzs";
    static constexpr const char* gift_mfzs = "gift_mfzs";
    static constexpr const char* dj_mfzs = "dj_mfzs";
    static constexpr const char* exchange_special_popip = "skin";
    static constexpr const char* fast_mfzs = "fast_mfzs";
    static constexpr const char* buff_mfzs = "buff_mfzs";
    static constexpr const char* level_up_mfzs = "level_up_mfzs";
    static constexpr const char* rvUnlock_main = "home_mfzs";
    static constexpr const char* rvUnlock = "skin_mfzs";
    static constexpr const char* exchange = "extra_mfzs";
    static constexpr const char* banner = "banner";
    static constexpr const char* load_msg = "load_msg";
    // Prefix of the place names sent to the publisher's statistics.
    static constexpr const char* appName = "lmvt_AD_";

    // Raised whenever a rewarded video grants its reward.
    static engine::Event<>& onRewardedVideoAdRewardedEvent() {
        static engine::Event<> event;
        return event;
    }

    virtual bool isRewardedAvailable(const std::string& place) = 0;
    // Whether an interstitial was requested. The callback is kept for the callers' form; the
    // manager never calls it.
    virtual bool showInterstitial(const std::string& place,
                                  std::function<void()> onCloseCallback = {}) = 0;
    // onCloseCallback hears true when the reward is granted; it runs exactly once.
    virtual void showRewarded(const std::string& place,
                              std::function<void(bool)> onCloseCallback) = 0;
    // Hook called when a rewarded button becomes available.
    virtual void OnShowRewardedVideoBtn(const std::string& tag) = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void showOriginAds() = 0;
    virtual void hideOriginAds() = 0;

    // Progress reports; levelType is "level" or "bonus".
    virtual void OnLevelStart(const std::string& levelType, int level) = 0;
    virtual void OnLevelClear(const std::string& levelType, int level) = 0;
    virtual void OnLevelFail(const std::string& levelType, int level) = 0;
    virtual void OnSkinUnlock(const std::string& bicycleName) = 0;
    virtual void OnBicycleUpgrade(const std::string& bicycleName, const std::string& attributes,
                                  int level) = 0;
    // After the player claims (isMultiple: through a rewarded video) or declines a reward.
    virtual void OnInGame(bool isMultiple) = 0;

    virtual bool IsVivoChannel() const = 0;
    virtual bool IsOppoChannel() const = 0;
    virtual bool IsHuaweiChannel() const = 0;
    virtual bool IsSucaiChannel() const = 0;
    virtual bool IsCommonChannel() const = 0;
    virtual bool IsTest() const = 0;
};

}  // namespace fw
