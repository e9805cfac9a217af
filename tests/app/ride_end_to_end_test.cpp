// The game as a player meets it, booted in-process: the real start chain, main scene and first
// track with the player's rig, the ride started from the lobby or by the autostart and ridden by
// the autopilot through the real input. The level completes, the profile keeps the finished level,
// the ride sphere brakes to a stop and the chase camera circles the rider above the finish.
#include "testkit/game_boot_fixture.h"

#include "app/autopilot.h"
#include "app/autostart.h"
#include "app/lobby_presser.h"
#include "content/track/track_generator.h"
#include "contracts/finish/i_bonus_bonus_track_reward_counter.h"
#include "contracts/finish/i_coin_system.h"
#include "contracts/finish/i_finish_coins_system.h"
#include "contracts/progression/i_bicycles_dictionary.h"
#include "contracts/race/i_rival_knocked_counter.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "finish/bonus/bonus_track_counter.h"
#include "finish/money/coin_system.h"
#include "finish/plates/finish_arrow.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/transform.h"
#include "progression/improvements/cycle_db.h"
#include "race/recovery/player_system.h"
#include "ride/camera/camera_simply_follower.h"
#include "ride/player/player.h"
#include "ride/sphere/sphere_controller.h"
#include "screens/framework/menu.h"
#include "screens/lobby/lobby_controller.h"
#include "shell/bootstrap/game.h"
#include "shell/level/level_controller.h"
#include "shell/profile/user_config.h"
#include "shell/profile/wallet.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace fw {
namespace {

using engine::Vector3;

class RideEndToEndTest : public testing::GameBootTest {
public:
    // Game time from the boot within which a skilled ride of the first track must be over.
    static constexpr float kRideBound = 90.0f;
    // Game time after the finish by which the rider has braked to a stop.
    static constexpr float kStopBound = 4.0f;

    void TearDown() override {
        connections.clear();
        GameBootTest::TearDown();
    }

    // Made the way the program makes them: kept across the scene loads.
    template <typename T>
    T* AddKept(const std::string& name) {
        auto* go = Make(name);
        app->sceneManager().DontDestroyOnLoad(go);
        return go->AddComponent<T>();
    }

    float Now() const { return app->clock().time; }
    int ActiveTrackLevel() const { return level ? level->CurrentLevelId() : -1; }

    // One frame; the level controller of the main scene is listened to as soon as it exists.
    void Frame() {
        Frames(1);
        if (level) return;
        level = engine::FindObjectOfType<ILevelController>();
        if (!level) return;
        connections.push_back(level->LevelComplete().Add([this](void*, const LevelArgs& e) {
            if (!completed) completedAt = Now();
            completed = e;
            ++completions;
        }));
        connections.push_back(
            level->LevelFail().Add([this](void*, const LevelFailArgs& e) { failed = e; }));
        if (auto* coins = engine::FindObjectOfType<IFinishCoinsSystem>())
            connections.push_back(coins->ClaimPlate().Add(
                [this](void*, const FinishCoinsClaimArgs& e) { platesPaid.push_back(e.Value()); }));
    }

    engine::Ref<ILevelController> level;
    std::optional<LevelArgs> completed;
    std::optional<LevelFailArgs> failed;
    float completedAt = 0.0f;
    int completions = 0;
    std::vector<int> platesPaid;  // the track's plate coins after each payment
    std::vector<engine::ScopedConnection> connections;
};

TEST_F(RideEndToEndTest, ASkilledRideOfTheFirstTrackCompletesItAndStoresIt) {
    ASSERT_FALSE(app->prefs().HasKey(UserConfig::keyFinishedLevelId)) << "a fresh installation";
    ASSERT_TRUE(app->sceneManager().LoadScene(0));
    auto* autostart = AddKept<Autostart>("Autostart");
    auto* autopilot = AddKept<Autopilot>("Autopilot");
    autopilot->SetSkill(1.0f);

    // The finish arrow over the rider shows during the ride and points down the track.
    bool arrowShown = false;
    float arrowHeading = 0.0f;
    while (!completed && !failed && Now() < kRideBound) {
        Frame();
        if (auto* arrow = engine::FindObjectOfType<FinishArrow>())
            if (arrow->arrowModel && arrow->arrowModel->activeSelf() && autopilot->IsRiding()) {
                arrowShown = true;
                const Vector3 f = arrow->transform()->forward();
                arrowHeading = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
            }
    }
    ASSERT_TRUE(level) << "the main scene never came up";
    EXPECT_TRUE(arrowShown);
    EXPECT_LT(std::fabs(arrowHeading), 45.0f) << "towards the finish, down +z";
    if (auto* arrow = engine::FindObjectOfType<FinishArrow>()) {
        EXPECT_FALSE(arrow->arrowModel->activeSelf()) << "hidden at the finish";
    }
    ASSERT_TRUE(autostart->started()) << "the ride never started";
    ASSERT_FALSE(failed) << "crashed after " << failed->Time() << " s at (" << failed->Position().x
                         << ", " << failed->Position().y << ", " << failed->Position().z << ")";
    ASSERT_TRUE(completed) << "no finish within " << kRideBound << " s of game time";
    EXPECT_EQ(completed->LevelId(), 1);
    EXPECT_FALSE(completed->IsBonusTrack());
    EXPECT_EQ(completed->LevelName(), "Track_01");

    auto* sphere = engine::FindObjectOfType<SphereController>();
    auto* rider = engine::FindObjectOfType<Player>();
    auto* camera = engine::FindObjectOfType<CameraSimplyFollower>();
    ASSERT_NE(sphere, nullptr);
    ASSERT_NE(rider, nullptr);
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(rider->IsAlive());
    EXPECT_TRUE(rider->IsFinished());
    EXPECT_TRUE(sphere->IsFinished());

    // The roll-out: braking, the stop, the camera's orbit round the rider.
    std::optional<float> stoppedAt;
    std::vector<float> bearings;  // of the camera round the front wheel, in the orbit
    while (Now() < completedAt + kStopBound && !failed) {
        Frame();
        if (!stoppedAt && !sphere->IsActive()) stoppedAt = Now();
        if (camera->State() == CameraState::FinishAndBreak) {
            const Vector3 away = camera->transform()->position() - rider->FrontWheelPosition();
            bearings.push_back(std::atan2(away.x, away.z));
        }
    }
    EXPECT_FALSE(failed) << "a crash after the finish";
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(rider->IsAlive());
    ASSERT_TRUE(stoppedAt) << "the ride sphere still rolls " << kStopBound << " s after the finish";
    EXPECT_GT(*stoppedAt - completedAt, Player::kFinishStopDelay) << "braking starts later";
    EXPECT_TRUE(rider->IsStopped());
    EXPECT_LT(engine::Vec3::Magnitude(sphere->Velocity()), 0.1f);

    // The finished level is stored and the next load will be level 2.
    EXPECT_EQ(app->prefs().GetInt(UserConfig::keyFinishedLevelId, -1), 1);
    auto* profile = engine::FindObjectOfType<UserConfig>();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->LevelFinishedId(), 1);

    EXPECT_EQ(camera->State(), CameraState::FinishAndBreak);
    EXPECT_TRUE(camera->IsFinishAnimationStarted());
    ASSERT_GE(bearings.size(), 60u) << "the orbit began late";
    // It circles: its bearing round the wheel turns.
    float turned = 0.0f;
    for (std::size_t i = 1; i < bearings.size(); ++i) {
        float step = bearings[i] - bearings[i - 1];
        if (step > engine::Mathf::PI) step -= 2.0f * engine::Mathf::PI;
        if (step < -engine::Mathf::PI) step += 2.0f * engine::Mathf::PI;
        turned += step;
    }
    EXPECT_GT(std::fabs(turned), 0.5f) << "radians turned round the rider";
    // Near the orbit, which it approaches at its own pace.
    const float orbitRadius = std::hypot(CameraSimplyFollower::kFinishOrbitDistance,
                                         CameraSimplyFollower::kFinishOrbitHeight);
    EXPECT_LT(
        engine::Vec3::Magnitude(camera->transform()->position() - rider->FrontWheelPosition()),
        2.0f * orbitRadius);
    EXPECT_TRUE(autopilot->IsFinished());

    // The ride landed on a plate, which paid into a fresh wallet; the finish counted towards the
    // bonus track; the knock-offs and the coins were kept.
    ASSERT_EQ(platesPaid.size(), 1u) << "one plate pays";
    EXPECT_GT(platesPaid[0], 0);
    EXPECT_EQ(app->prefs().GetInt(Wallet::playerPrefsKey, -1), platesPaid[0]);
    EXPECT_FLOAT_EQ(app->prefs().GetFloat(BonusTrackCounter::keyProgress, -1.0f), 0.2f);
    EXPECT_EQ(app->prefs().GetInt(BonusTrackCounter::keyTrackCompletedId, -1), 0);
    auto* knocked = engine::FindObjectOfType<IRivalKnockedCounter>();
    ASSERT_NE(knocked, nullptr);
    EXPECT_GT(knocked->Counter(), 0) << "the autopilot goes for the rivals";
    EXPECT_EQ(app->prefs().GetInt(UserConfig::keyUserMoneyValue, -1), 100 * knocked->Counter());
    auto* coins = engine::FindObjectOfType<ICoinSystem>();
    ASSERT_NE(coins, nullptr);
    EXPECT_GT(coins->Count(), 0) << "it picks up coins on its line";
    EXPECT_EQ(app->prefs().GetInt(CoinSystem::keyCoinsCount, -1), coins->Count());
    EXPECT_TRUE(assertions.empty()) << assertions.front();
}

// Every sixth track is the bonus track: with the progress full the level flow loads it, and its
// finish pays the distance ridden, one coin a metre, and starts the next round of progress. The
// ride starts at the marker near the finish, as the testers' fast start does.
TEST_F(RideEndToEndTest, TheBonusTrackPaysItsDistanceAtTheFinish) {
    app->prefs().SetFloat(BonusTrackCounter::keyProgress, 1.0f);
    app->prefs().SetInt(Wallet::playerPrefsKey, 500);
    PlayerSystem::IsDebugFastPosition = true;
    ASSERT_TRUE(app->sceneManager().LoadScene(0));
    AddKept<Autostart>("Autostart");
    AddKept<Autopilot>("Autopilot")->SetSkill(1.0f);
    float reward = -1.0f;
    while (!completed && !failed && Now() < kRideBound) {
        Frame();
        if (auto* counter = engine::FindObjectOfType<IBonusBonusTrackRewardCounter>())
            reward = counter->RewardAmount();
    }
    PlayerSystem::IsDebugFastPosition = false;
    ASSERT_TRUE(completed) << "no finish";
    EXPECT_TRUE(completed->IsBonusTrack());
    EXPECT_EQ(completed->LevelName(), "Track_Bonus");
    // The distance from the fast start to the line, give or take the last frame's step.
    EXPECT_GT(reward, 0.9f * content::TrackGenerator::kFastStartDistance);
    EXPECT_LT(reward, 1.1f * content::TrackGenerator::kFastStartDistance);
    EXPECT_EQ(app->prefs().GetInt(Wallet::playerPrefsKey, -1), 500 + static_cast<int>(reward));
    EXPECT_FLOAT_EQ(app->prefs().GetFloat(BonusTrackCounter::keyProgress, -1.0f), 0.1f);
    EXPECT_EQ(app->prefs().GetInt(BonusTrackCounter::keyTrackCompletedId, -1), 1);
    EXPECT_TRUE(platesPaid.empty()) << "the bonus track has no plates";
    EXPECT_TRUE(assertions.empty()) << assertions.front();
}

// A player starts from the lobby: the cover goes when the track is ready and the lobby shows
// over the rider waiting at the start; nothing rides until play is pressed, and the autopilot's
// press on the play button (through the pointer, as a finger's) starts the ride and puts the
// lobby away.
TEST_F(RideEndToEndTest, TheRideStartsFromTheLobbysPlayButton) {
    ASSERT_TRUE(app->sceneManager().LoadScene(0));
    auto* presser = AddKept<LobbyPresser>("LobbyPresser");
    presser->SetEnabled(false);
    SphereController* sphere = nullptr;
    LobbyController* lobby = nullptr;
    while (Now() < 20.0f && !(lobby && lobby->IsActive())) {
        Frame();
        if (auto* game = engine::FindObjectOfType<Game>(); game && !lobby)
            if (auto* menu = game->Engine()->GetScenario<Menu>())
                lobby = menu->GetController<LobbyController>();
    }
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(lobby->IsActive()) << "the lobby never opened";
    sphere = engine::FindObjectOfType<SphereController>();
    ASSERT_NE(sphere, nullptr) << "no track came up";
    for (int frame = 0; frame < 120; ++frame) Frame();
    EXPECT_FALSE(sphere->IsActive()) << "the ride started without play";
    EXPECT_TRUE(lobby->IsActive());

    presser->SetEnabled(true);
    for (int frame = 0; frame < 60 && !sphere->IsActive(); ++frame) Frame();
    EXPECT_TRUE(sphere->IsActive()) << "play did not start the ride";
    EXPECT_EQ(presser->PlayPresses(), 1);
    EXPECT_EQ(presser->ArrowPresses(), 0) << "no arrows on level 1";
    for (int frame = 0; frame < 40; ++frame) Frame();
    EXPECT_FALSE(lobby->GetView()->gameObject()->activeSelf()) << "the lobby went away";
    EXPECT_TRUE(assertions.empty()) << assertions.front();
}

// Between races the autopilot behaves as a player in the lobby: with this seed it buys the free
// first speed upgrade, looks at the next bicycle and comes back, then presses play, all through
// the pointer; the ride starts on the bicycle it came back to.
TEST_F(RideEndToEndTest, TheAutopilotBuysAnUpgradeAndLooksThroughTheCarouselBeforePlay) {
    app->prefs().SetInt(UserConfig::keyFinishedLevelId, 2);
    ASSERT_TRUE(app->sceneManager().LoadScene(0));
    auto* presser = AddKept<LobbyPresser>("LobbyPresser");
    presser->SetSeed(2);
    SphereController* sphere = nullptr;
    while (Now() < 20.0f && !(sphere && sphere->IsActive())) {
        Frame();
        if (!sphere) sphere = engine::FindObjectOfType<SphereController>();
    }
    ASSERT_TRUE(sphere && sphere->IsActive()) << "the ride never started";
    EXPECT_EQ(presser->UpgradePresses(), 1);
    EXPECT_EQ(presser->ArrowPresses(), 2);
    EXPECT_EQ(presser->PlayPresses(), 1);
    EXPECT_EQ(CycleDB::LoadCycle(CycleId::Default).maxSpeed, 1) << "the free first upgrade";
    auto* bicycles = engine::FindObjectOfType<IBicyclesDictionary>();
    ASSERT_NE(bicycles, nullptr);
    EXPECT_EQ(bicycles->GetCurrentBicycle().BicycleType, CycleId::Default);
    EXPECT_TRUE(assertions.empty()) << assertions.front();
}

// From the fifth track on a session may open on the special offer instead of the lobby; the
// autopilot answers it as a player would (tries the bicycle or turns it down) and the ride
// starts from the lobby that follows, or straight from the trial.
TEST_F(RideEndToEndTest, TheAutopilotAnswersTheSpecialOfferBeforeItsRide) {
    app->prefs().SetInt(UserConfig::keyFinishedLevelId, 4);
    ASSERT_TRUE(app->sceneManager().LoadScene(0));
    auto* presser = AddKept<LobbyPresser>("LobbyPresser");
    SphereController* sphere = nullptr;
    while (Now() < 30.0f && !(sphere && sphere->IsActive())) {
        Frame();
        if (!sphere) sphere = engine::FindObjectOfType<SphereController>();
    }
    ASSERT_TRUE(sphere && sphere->IsActive()) << "the ride never started";
    EXPECT_EQ(presser->OfferAnswers(), 1);
    EXPECT_TRUE(assertions.empty()) << assertions.front();
}

}  // namespace
}  // namespace fw
