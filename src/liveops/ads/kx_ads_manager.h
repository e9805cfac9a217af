#pragma once
// The ads manager: knows the advert places, shows the banner, interstitials and rewarded videos
// through the publisher's SDK, answers whether a rewarded video can be offered, tells the store
// channel, and reports the game's progress to the publisher's statistics. The "sucai" and
// "common" channels carry no adverts: every reward is granted at once and no interstitial is
// asked for. Interstitials on the first track of a run follow the InterFirst test.
#include "contracts/liveops/i_kx_ads_manager.h"
#include "platform/behaviour.h"
#include "platform/object.h"

#include <functional>
#include <optional>
#include <string>

namespace fw {

class ILevelController;
class IUserConfig;
class IWallet;
class OriginAdsRect;

class KXAdsManager : public engine::Behaviour, public IKXAdsManager {
public:
    // Wakes before the services and screens that ask it.
    static constexpr int kExecutionOrder = -50;
    // The project ids of the publisher's test builds.
    static constexpr const char* kTestProjectIdA = "718206";
    static constexpr const char* kTestProjectIdB = "629047";

    static KXAdsManager* instance;
    // Inside the development environment (isEditor) it stands for the answer whether a rewarded
    // video is ready; the key M toggles it there.
    static bool isInternetReady;
    // Whether the game runs inside the development environment instead of on a store's build
    // (off on the desktop, which runs the store build against the local platform).
    static bool isEditor;
    // The level last reported to the publisher; the interstitial rule is asked for it.
    static int curLevel;

    // --- set in the scene
    engine::Ref<ILevelController> levelController;
    engine::Ref<IWallet> wallet;
    engine::Ref<OriginAdsRect> originAds;
    // Reported as the result report's "revive"; nothing in the game sets it yet.
    bool IsRevive = false;
    // The bicycle selected in the upgrade store, as "Bicycle" + its type's name; unset, the
    // profile's last ridden bicycle.
    std::function<std::string()> selectedBicycleName;
    // The bicycle newly unlocked at a level ("Bicycle" + its type's name), if any; unset,
    // nothing is reported.
    std::function<std::optional<std::string>(int level)> bicycleUnlockedAtLevel;

    // The loading screen's report: the start scene calls it before any manager exists.
    static void OnLoading();
    void OnHome();

    // Sets the balance of the wallet the manager knows.
    void SetMoney(int value);

    // --- IKXAdsManager
    bool isRewardedAvailable(const std::string& place) override;
    bool showInterstitial(const std::string& place,
                          std::function<void()> onCloseCallback = {}) override;
    void showRewarded(const std::string& place, std::function<void(bool)> onCloseCallback) override;
    void showBanner() override;
    void hideBanner() override;
    void showOriginAds() override;
    void hideOriginAds() override;
    void OnShowRewardedVideoBtn(const std::string&) override {}

    void OnLevelStart(const std::string& levelType, int level) override;
    void OnLevelClear(const std::string& levelType, int level) override;
    void OnLevelFail(const std::string& levelType, int level) override;
    void OnSkinUnlock(const std::string& bicycleName) override;
    void OnBicycleUpgrade(const std::string& bicycleName, const std::string& attributes,
                          int level) override;
    void OnInGame(bool isMultiple) override;

    bool IsVivoChannel() const override { return ChannelIs("vivo"); }
    bool IsOppoChannel() const override { return ChannelIs("oppo"); }
    bool IsHuaweiChannel() const override { return ChannelIs("huawei"); }
    bool IsSucaiChannel() const override { return ChannelIs("sucai"); }
    bool IsCommonChannel() const override { return ChannelIs("common"); }
    bool IsTest() const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static bool ChannelIs(const char* name);
    bool IsNoAdsChannel() const { return IsSucaiChannel() || IsCommonChannel(); }
    std::string SelectedBicycleName() const;

    engine::Ref<IUserConfig> userConfig;
};

}  // namespace fw
