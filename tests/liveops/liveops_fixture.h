#pragma once
// The main scene with the shell's services and the live operations as the game composes them
// (test registry, analytics, ads manager, level-flow reports), over the local publisher platform
// with short adverts. The publisher's records are read from the platform's analytics log.
#include "liveops/ads/kx_ads_manager.h"
#include "liveops/analytics/amplitude_notifier.h"
#include "liveops/analytics/stats_wrapper.h"
#include "liveops/config/ab_test.h"
#include "liveops/config/remote_config.h"
#include "platform/sdk/publisher_sdk.h"
#include "testkit/main_scene_fixture.h"

#include <nlohmann/json.hpp>

#include <string>

namespace fw::testing {

class LiveOpsTest : public MainSceneTest {
public:
    void SetUp() override;
    void TearDown() override;

    // The platform reports this channel (before the boot).
    void SetChannel(const std::string& channel);
    // Boots the main scene and adds the live operations to it.
    void BootWithLiveOps();

    // The last publisher or tracked record of that name (null json when none).
    nlohmann::ordered_json Last(std::string_view kind, std::string_view name) const;
    // The value of a record's property or attribute by key ("" when none).
    static std::string Value(const nlohmann::ordered_json& record, const char* list,
                             std::string_view key);

    sdk::PublisherSdk* sdk = nullptr;
    RemoteConfig* remoteConfig = nullptr;
    KXAdsManager* ads = nullptr;
};

}  // namespace fw::testing
