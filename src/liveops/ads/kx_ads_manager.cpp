/*
 * Stands between the game and the publisher's SDK: advert requests pass through channel and level
 * rules before they reach it, and progress reports are turned into statistics events. Awake
 * publishes the shared instance and looks up the services, and Start opens the banner and reports
 * the home screen. The level reports also store the level number that later interstitial requests
 * are checked against. Callers reach the manager through the static instance or its interface, and
 * must expect no instance before Awake or after OnDestroy.
 */
#include "liveops/ads/kx_ads_manager.h"

#include "contracts/game/cycle_id.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_user_config.h"
#include "contracts/shell/i_wallet.h"
#include "liveops/ads/origin_ads_rect.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/sdk/ad_manager.h"
#include "platform/sdk/core_manager.h"
#include "platform/sdk/tj_manager.h"

#include <fmt/format.h>

namespace fw {

KXAdsManager* KXAdsManager::instance = nullptr;
bool KXAdsManager::isInternetReady = false;
bool KXAdsManager::isEditor = false;
int KXAdsManager::curLevel = 1;

namespace {

// Builds the level's name for the statistics: type "normal" and level 7 give "normal_7". Start,
// clear and fail all use it, so their reports carry the same name.
std::string LevelName(const std::string& levelType, int level) {
    return fmt::format("{}_{}", levelType, level);
}

}  // namespace

bool KXAdsManager::ChannelIs(const char* name) {
    return sdk::CoreManager::GetChannel() == name;
}

bool KXAdsManager::IsTest() const {
    const std::string& id = sdk::CoreManager::GetPrjid();
    return isEditor || id == kTestProjectIdA || id == kTestProjectIdB || IsSucaiChannel();
}

void KXAdsManager::Awake() {
    instance = this;
    // The platform must exist before the frame's services are stepped.
    sdk::PublisherSdk::Get();
    // References set in the scene win; the search only fills the empty ones.
    if (!levelController) levelController = engine::FindObjectOfType<ILevelController>();
    if (!wallet) wallet = engine::FindObjectOfType<IWallet>();
    userConfig = engine::FindObjectOfType<IUserConfig>();
}

void KXAdsManager::Start() {
    if (!originAds) originAds = OriginAdsRect::instance;
    sdk::ADManager::OpenAd(banner);
    OnHome();
}

void KXAdsManager::OnDestroy() {
    // Only the manager that is still current clears the pointer, so destroying an older one does
    // not take away its successor.
    if (instance == this) instance = nullptr;
}

void KXAdsManager::SetMoney(int value) {
    if (auto* w = wallet.Get())
        w->SetMoney(value);
    else
        engine::Log::Warning("[KXAdsManager] no wallet to set {} coins in", value);
}

bool KXAdsManager::isRewardedAvailable(const std::string& place) {
    // The development environment's switch is asked before the channel, so it decides even on a
    // channel without adverts.
    if (isEditor) {
        engine::Log::Info("广告是否准备好：{},{}", place, isInternetReady);
        return isInternetReady;
    }
    // True without any video: showRewarded grants the reward at once on these channels, so the
    // buttons that ask here must show.
    if (IsNoAdsChannel()) return true;
    const bool ready = sdk::ADManager::IsAdReady(place);
    engine::Log::Info("广告是否准备好：{},{}", place, ready);
    return ready;
}

bool KXAdsManager::showInterstitial(const std::string& place, std::function<void()>) {
    if (IsNoAdsChannel()) return false;
    // The InterFirst test decides whether the first track of a run shows interstitials.
    const auto* level = levelController.Get();
    // Without a level controller this rule is skipped and the request goes on to the SDK's own
    // level check.
    if (level && level->IsFirstGameSessionTry() &&
        !IUserConfig::IsInterstitialShowingAtFirstTrack) {
        engine::Log::Info("准备打开插屏{}: no interstitial on the first track", place);
        return false;
    }
    // curLevel is 1 until the first level report, then the level last started, cleared or failed.
    if (!sdk::ADManager::IsAdBeOpenInLevel(place, curLevel)) {
        engine::Log::Info("准备打开插屏IsAdBeOpenInLevel false");
        return false;
    }
    engine::Log::Info("准备打开插屏{}", place);
    sdk::ADManager::OpenAd(place, [](bool) {});
    // True means the advert was asked for, not that it was seen; the SDK's result is ignored.
    return true;
}

void KXAdsManager::showRewarded(const std::string& place,
                                std::function<void(bool)> onCloseCallback) {
    // The reward is granted inside this call, before it returns, with no video event reported and
    // no rewarded event raised.
    if (IsNoAdsChannel()) {
        if (onCloseCallback) onCloseCallback(true);
        return;
    }
    engine::Log::Info("准备打开视频{}", place);
    sdk::TjManager::TJCustomEvent("onVideoPlay", std::string(appName) + place);
    // The callback is copied into the function because the SDK may answer after this call has
    // returned. The rewarded event comes first and only on success, while the callback hears of
    // both outcomes.
    sdk::ADManager::OpenAd(place, [onCloseCallback](bool result) {
        engine::Log::Info("打开视频{}", result ? "成功" : "失败");
        if (result) onRewardedVideoAdRewardedEvent().Invoke(nullptr);
        if (onCloseCallback) onCloseCallback(result);
    });
}

void KXAdsManager::showBanner() {
    sdk::ADManager::OpenAd(banner);
}

void KXAdsManager::hideBanner() {
    sdk::ADManager::CloseAd(banner);
}

void KXAdsManager::showOriginAds() {
    // The slot may not have existed when Start looked for it, so it is looked up again while the
    // reference is empty.
    if (!originAds) originAds = OriginAdsRect::instance;
    if (auto* slot = originAds.Get()) slot->ShowAds();
}

void KXAdsManager::hideOriginAds() {
    // Through its own slot: a native advert another panel shows in its slot stays.
    if (!originAds) originAds = OriginAdsRect::instance;
    if (auto* slot = originAds.Get()) slot->CloseAds();
}

void KXAdsManager::OnLoading() {
    sdk::TjManager::TJCustomEvent("app_loading_show");
    engine::Log::Info("--OnLoading ");
}

void KXAdsManager::OnHome() {
    sdk::TjManager::TJCustomEvent("app_home_show");
    engine::Log::Info("--OnHome ");
}

void KXAdsManager::OnLevelStart(const std::string& levelType, int level) {
    sdk::TjManager::StartLevel(LevelName(levelType, level));
    engine::Log::Info("--OnLevelStart {}", level);
    // Stored on start, clear and fail alike, so an interstitial asked for after any of them is
    // judged by that level.
    curLevel = level;
}

void KXAdsManager::OnLevelClear(const std::string& levelType, int level) {
    sdk::TjManager::FinishLevel(LevelName(levelType, level), "0");
    engine::Log::Info("--OnLevelClear {}", level);
    curLevel = level;
    // Calling an empty std::function throws, so an unset hook ends the report here; a hook that
    // returns no name reports no unlock.
    if (!bicycleUnlockedAtLevel) return;
    if (auto unlocked = bicycleUnlockedAtLevel(level)) OnSkinUnlock(*unlocked);
}

void KXAdsManager::OnLevelFail(const std::string& levelType, int level) {
    sdk::TjManager::FailLevel(LevelName(levelType, level), "0");
    engine::Log::Info("--OnLevelFail {}", level);
    curLevel = level;
}

void KXAdsManager::OnSkinUnlock(const std::string& bicycleName) {
    sdk::TjManager::TJCustomEvent("self_skin_unlock", {{"skinID", bicycleName}});
    engine::Log::Info("--OnSkinUnlock {}", bicycleName);
}

void KXAdsManager::OnBicycleUpgrade(const std::string& bicycleName, const std::string& attributes,
                                    int level) {
    // The grade is sent as text like the other values, so level 3 becomes "3".
    sdk::TjManager::TJCustomEvent(
        "self_upgrade",
        {{"skinID", bicycleName}, {"attributes", attributes}, {"grade", std::to_string(level)}});
    engine::Log::Info("--OnBicycleUpgrade {},{}", bicycleName, level);
}

std::string KXAdsManager::SelectedBicycleName() const {
    if (selectedBicycleName) return selectedBicycleName();
    const auto* profile = userConfig.Get();
    // Without a profile the type falls back to 0, so the report still carries a name.
    const auto type = static_cast<CycleId>(profile ? profile->BicycleType() : 0);
    return "Bicycle" + kCycleIdNames.NameOrNumber(type);
}

void KXAdsManager::OnInGame(bool isMultiple) {
    const auto* level = levelController.Get();
    const bool bonus = level && level->IsBonusTrack();
    // Bonus track 3 gives the key "bonus__3" with the value "3", and ordinary level 12 gives
    // "level_12" with "12"; without a level controller it is "level_0" with "0".
    const int id = level ? (bonus ? level->BonusTrackId() : level->CurrentLevelId()) : 0;
    // The bonus key has two underscores, as the publisher's reports have always had it.
    const std::string key = bonus ? fmt::format("bonus__{}", id) : fmt::format("level_{}", id);
    sdk::TjManager::TJCustomEvent("self_inGame", {{key, std::to_string(id)},
                                                  {"skinID", SelectedBicycleName()},
                                                  {"multiReward", isMultiple ? "1" : "0"},
                                                  {"revive", IsRevive ? "1" : "0"}});
    engine::Log::Info("--OnInGame ");
}

}  // namespace fw
