/*
 * Boots the main scene with the live-ops objects on top and reads back what they reported to the
 * publisher SDK. SetUp resets the shared switches and configures the SDK before any scene is
 * booted; a test that needs another channel sets it next, and BootWithLiveOps then creates the
 * components. Last and Value search the SDK's analytics records.
 */
#include "liveops/liveops_fixture.h"

#include "contracts/feedback/i_enemy_audio_controller.h"
#include "contracts/shell/i_user_config.h"
#include "liveops/ads/level_flow_adverts.h"
#include "liveops/liveops_components.h"
#include "platform/game_object.h"

namespace fw::testing {

void LiveOpsTest::SetUp() {
    MainSceneTest::SetUp();
    RegisterLiveopsComponents();
    RemoteConfig::ClearDebugKeys();
    StatsWrapper::SeedSession(7);
    // These switches are static, so without the reset a value left by one test would reach the
    // next.
    IUserConfig::IsInterstitialShowingAtFirstTrack = false;
    IEnemyAudioController::UseDefaultSound = false;
    KXAdsManager::curLevel = 1;
    KXAdsManager::isEditor = false;
    KXAdsManager::isInternetReady = false;
    sdk = &app->Module<sdk::PublisherSdk>();
    sdk::SdkConfig config = sdk::SdkConfig::Defaults();
    config.channel = "vivo";
    // Short adverts keep the tests quick: half a second is about 30 frames.
    config.timing.rewardedSeconds = 0.5f;
    config.timing.rewardedCloseAfter = 0.2f;
    config.timing.interstitialSeconds = 0.2f;
    sdk->SetConfig(config);
    sdk->SetAds(sdk::AdsMode::Watch);
}

void LiveOpsTest::TearDown() {
    RemoteConfig::ClearDebugKeys();
    IUserConfig::IsInterstitialShowingAtFirstTrack = false;
    MainSceneTest::TearDown();
}

void LiveOpsTest::SetChannel(const std::string& channel) {
    auto config = sdk->Config();
    config.channel = channel;
    sdk->SetConfig(config);
}

void LiveOpsTest::BootWithLiveOps() {
    BootMainScene();
    auto* configObject = engine::GameObject::Create("RemoteConfig");
    remoteConfig = configObject->AddComponent<RemoteConfig>();
    std::string error;
    ASSERT_TRUE(remoteConfig->LoadConfiguration(
        nlohmann::json::parse(RemoteConfig::kBuiltInConfiguration), error))
        << error;
    auto* analytics = engine::GameObject::Create("Analytics");
    analytics->AddComponent<StatsWrapper>();
    analytics->AddComponent<ABTest>();
    analytics->AddComponent<AmplitudeNotifier>();
    auto* adsObject = engine::GameObject::Create("KXAdsManager");
    ads = adsObject->AddComponent<KXAdsManager>();
    adsObject->AddComponent<LevelFlowAdverts>();
    Frames(2);
}

nlohmann::ordered_json LiveOpsTest::Last(std::string_view kind, std::string_view name) const {
    const auto& records = sdk->Analytics().Records();
    // The search runs from the newest record back, so a repeated event yields its latest report.
    for (auto it = records.rbegin(); it != records.rend(); ++it)
        if ((*it)["kind"] == kind && (*it)["name"] == name) return *it;
    return {};
}

std::string LiveOpsTest::Value(const nlohmann::ordered_json& record, const char* list,
                               std::string_view key) {
    // A null record from Last gives an empty string, so a missing event fails the caller's
    // comparison instead of throwing.
    if (!record.is_object() || !record.contains(list)) return {};
    for (const auto& entry : record[list])
        if (entry["key"] == key) return entry["value"].get<std::string>();
    return {};
}

}  // namespace fw::testing
