// The test registry: debug keys over the configured variant, a debug key naming no decision,
// queries before the registry exists, wrong kinds, and a configuration file that cannot be used.
#include "contracts/feedback/i_enemy_audio_controller.h"
#include "contracts/shell/i_user_config.h"
#include "liveops/liveops_fixture.h"
#include "platform/game_object.h"
#include "platform/sdk/sdk_config.h"

namespace fw {
namespace {

// Checks how the static RemoteConfig queries answer from the registry component living in the
// scene. A query looks at the debug key first, then at the configured variant, and a decision
// takes effect only through Execute, so the tests look at the game state it changes. The loading
// tests build the registry by hand on an inactive object, because its path must be set before
// activation reads the file.
class RemoteConfigTest : public testing::LiveOpsTest {};

TEST_F(RemoteConfigTest, QueriesBeforeTheRegistryExistsReturnNothing) {
    testing::LogCapture log;
    EXPECT_EQ(RemoteConfig::GetDecision(AbTestId::BonusTrack), nullptr);
    EXPECT_FALSE(RemoteConfig::GetConfig(AbTestId::PopupSetup));
    EXPECT_FALSE(RemoteConfig::GetKey(AbTestId::InterFirst));
    EXPECT_FALSE(RemoteConfig::GetKeys(AbTestId::EnemySound));
    EXPECT_FALSE(RemoteConfig::IsInitialized());
    // The five calls above leave five warnings in total.
    EXPECT_EQ(log.Count("[RemoteConfig] Not initialized yet!"), 5);
}

TEST_F(RemoteConfigTest, TheDecisionInForceIsExecutedAndADebugKeyOverridesIt) {
    BootWithLiveOps();
    // Starts from full progress, so that a decision that keeps the track (1.0) can be told from
    // one that clears it (0.0).
    bonus->SetFullProgress();
    // Configured: the enabled variant.
    RemoteConfig::GetDecision(AbTestId::BonusTrack)->Execute();
    EXPECT_EQ(bonus->Progress01(), 1.0f);
    RemoteConfig::SetDebugKey(AbTestId::BonusTrack, "disabled");
    EXPECT_EQ(RemoteConfig::GetKey(AbTestId::BonusTrack), "disabled");
    RemoteConfig::GetDecision(AbTestId::BonusTrack)->Execute();
    EXPECT_EQ(bonus->Progress01(), 0.0f) << "the bonus track is off under the debug key";

    struct Case {
        AbTestId test;
        const char* key;
        // Points at the static flag the decision writes, so one loop covers flags of different
        // classes.
        bool* flag;
        bool expected;
    };
    const Case cases[] = {
        {AbTestId::InterFirst, "enabled", &IUserConfig::IsInterstitialShowingAtFirstTrack, true},
        {AbTestId::InterFirst, "disabled", &IUserConfig::IsInterstitialShowingAtFirstTrack, false},
        {AbTestId::EnemySound, "default", &IEnemyAudioController::UseDefaultSound, false},
        {AbTestId::EnemySound, "random", &IEnemyAudioController::UseDefaultSound, true},
    };
    // Each flag is first set to the opposite of the expected value, so a pass proves that Execute
    // wrote it: for "default" it starts true and must end false.
    for (const Case& c : cases) {
        *c.flag = !c.expected;
        RemoteConfig::SetDebugKey(c.test, c.key);
        Decision* decision = RemoteConfig::GetDecision(c.test);
        ASSERT_NE(decision, nullptr) << c.key;
        decision->Execute();
        EXPECT_EQ(*c.flag, c.expected) << c.key;
    }
}

TEST_F(RemoteConfigTest, ADebugKeyWithoutADecisionFallsBackToTheDefaultWarningEveryQuery) {
    BootWithLiveOps();
    RemoteConfig::SetDebugKey(AbTestId::InterFirst, "sometimes");
    testing::LogCapture log;
    Decision* first = RemoteConfig::GetDecision(AbTestId::InterFirst);
    Decision* second = RemoteConfig::GetDecision(AbTestId::InterFirst);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // Set to true beforehand, because the disabled default shows only by turning it off.
    IUserConfig::IsInterstitialShowingAtFirstTrack = true;
    first->Execute();
    EXPECT_FALSE(IUserConfig::IsInterstitialShowingAtFirstTrack) << "the default is disabled";
    // Two queries give two warnings: the fallback is not remembered, and Execute adds no warning.
    EXPECT_EQ(log.Count("[RemoteConfig] Can't find `sometimes` decision! Try to select default "
                        "decision."),
              2);
}

TEST_F(RemoteConfigTest, KindsKeysAndMissingTestsAnswerAsConfigured) {
    BootWithLiveOps();
    testing::LogCapture log;
    EXPECT_EQ(RemoteConfig::GetConfig(AbTestId::PopupSetup), "PR:1:1:3:5:2");
    // A Config entry has no decision to run, so the result is null and the warning names the kind
    // it really has.
    EXPECT_EQ(RemoteConfig::GetDecision(AbTestId::PopupSetup), nullptr);
    EXPECT_TRUE(log.Contains(
        "[RemoteConfig] Requesting `PopupSetup` as ABTest value but it's a `Config` value."));
    EXPECT_EQ(RemoteConfig::GetKeys(AbTestId::EnemySound),
              (std::vector<std::string>{"default", "random"}));
    // A test the configuration lacks.
    remoteConfig->configs.erase(remoteConfig->configs.begin());
    // The registry exists here, so the answer is an empty list and not the missing value returned
    // before the boot.
    EXPECT_EQ(RemoteConfig::GetKeys(AbTestId::BonusTrack), std::vector<std::string>{});
    EXPECT_EQ(RemoteConfig::GetDecision(AbTestId::BonusTrack), nullptr);
    EXPECT_TRUE(log.Contains("[RemoteConfig] Can't find `BonusTrack` test! (-1)"));
    RemoteConfig::SetDebugKey(AbTestId::BonusTrack, "x");
    // A debug key answers even for a test that has no entry in the configuration.
    EXPECT_EQ(RemoteConfig::GetConfig(AbTestId::BonusTrack), "x");
}

TEST_F(RemoteConfigTest, AFileThatCannotBeUsedGivesTheBuiltInConfiguration) {
    BootMainScene();
    testing::LogCapture log;
    auto* go = engine::GameObject::Create("RemoteConfig");
    // Kept inactive while the component is added, so the path is in place before activation loads
    // it.
    go->SetActive(false);
    auto* registry = go->AddComponent<RemoteConfig>();
    registry->configPath = "no_such_remote_config.json";
    go->SetActive(true);
    EXPECT_TRUE(log.Contains("using the built-in configuration"));
    EXPECT_EQ(RemoteConfig::GetKey(AbTestId::InterFirst), "disabled");
    EXPECT_NE(RemoteConfig::GetDecision(AbTestId::EnemySound), nullptr);

    std::string error;
    // All four parse as JSON, so the refusal comes from LoadConfiguration: configs that is no
    // list, an entry without a name, an unknown kind, and a decision key that is a number.
    for (const char* bad : {R"({"configs": 3})", R"({"configs": [{"kind": "ABTest"}]})",
                            R"({"configs": [{"name": "X", "kind": "Sometimes"}]})",
                            R"({"configs": [{"name": "X", "decisions": [{"key": 1}]}]})"}) {
        // Cleared each time, so a message left by the previous document cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(registry->LoadConfiguration(nlohmann::json::parse(bad), error)) << bad;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_EQ(registry->configs.size(), 5u) << "a bad document leaves the configuration as it was";
}

}  // namespace
}  // namespace fw

namespace fw {
namespace {

// The configuration files the game ships.
TEST_F(RemoteConfigTest, TheShippedConfigurationsLoadWithADecisionForEveryDefault) {
    BootMainScene();
    testing::LogCapture log;
    const sdk::SdkConfig config = sdk::SdkConfig::Load("sdk.json");
    // Shows that the settings checked below come from the file and not from the built-in ones.
    EXPECT_FALSE(log.Contains("using the built-in settings"));
    EXPECT_EQ(config.channel, "vivo");
    for (const char* place :
         {IKXAdsManager::revive_video, IKXAdsManager::exchange_special_popip,
          IKXAdsManager::level_fail, IKXAdsManager::banner, IKXAdsManager::load_msg})
        EXPECT_NE(config.Place(place), nullptr) << place;

    auto* go = engine::GameObject::Create("RemoteConfig");
    go->SetActive(false);
    go->AddComponent<RemoteConfig>()->configPath = "remote_config.json";
    go->SetActive(true);
    // Without this check the built-in decisions could satisfy the loop below.
    EXPECT_FALSE(log.Contains("using the built-in configuration"));
    for (AbTestId test : {AbTestId::BonusTrack, AbTestId::InterFirst, AbTestId::EnemySound})
        EXPECT_NE(RemoteConfig::GetDecision(test), nullptr) << kAbTestIdNames.Name(test);
    EXPECT_EQ(RemoteConfig::GetKeys(AbTestId::BicyclePopup),
              (std::vector<std::string>{"default", "custom"}));
    const auto setup = RemoteConfig::GetConfig(AbTestId::PopupSetup);
    ASSERT_TRUE(setup);
    // Only the prefix is fixed, so the values after it may change freely.
    EXPECT_TRUE(setup->starts_with("PR:"));
}

}  // namespace
}  // namespace fw
