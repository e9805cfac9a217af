// The bicycle the player picks reaches the ride, booted in-process with the real catalogue and
// tables: the rider shows the selected bicycle, a speed upgrade raises the ride sphere's bonus at
// once, a locked bicycle cannot start a race, a race on an unlocked one is stored as the
// profile's bicycle, and the next track starts with the same bicycle and bonus; a race started at
// once is not handed another bicycle by the special offer.
#include "testkit/game_boot_fixture.h"

#include "app/autostart.h"
#include "app/game_menu.h"
#include "contracts/ride/i_bicycle.h"
#include "contracts/shell/i_level_controller.h"
#include "contracts/shell/i_play_controller.h"
#include "contracts/shell/i_scene_manager.h"
#include "finish/plates/finish_plate.h"
#include "liveops/config/remote_config.h"
#include "platform/game_object.h"
#include "platform/prefs.h"
#include "progression/collection/bicycle_popup_custom_decision.h"
#include "progression/collection/bicycle_popup_default_decision.h"
#include "progression/collection/bicycles_dictionary.h"
#include "progression/improvements/improvements_store.h"
#include "ride/player/player.h"
#include "ride/sphere/sphere_controller.h"
#include "screens/shop/offer_controller.h"
#include "shell/level/level_controller.h"
#include "shell/profile/user_config.h"

namespace fw {
namespace {

class RideBicyclesTest : public testing::GameBootTest {
public:
    // Runs frames until the level controller reports the next track ready.
    void WaitForReady() {
        bool ready = false;
        for (int i = 0; i < 3000 && !ready; ++i) {
            Frames(1);
            if (auto* level = engine::FindObjectOfType<ILevelController>(); level && !asked) {
                asked = true;
                level->OnReady([&ready] { ready = true; });
            }
        }
        asked = false;
        ASSERT_TRUE(ready) << "the track never became ready";
    }
    // The bicycle types of the rider's rigs that are shown.
    std::vector<CycleId> ShownRigs(Player& rider) {
        std::vector<CycleId> shown;
        for (auto* rig : rider.gameObject()->GetComponentsInChildren<IBicycle>(false))
            shown.push_back(rig->BicycleType());
        return shown;
    }
    bool asked = false;
};

TEST_F(RideBicyclesTest, TheSelectedBicycleAndItsSpeedUpgradeReachTheRide) {
    app->prefs().SetInt(UserConfig::keyFinishedLevelId, 4);  // level 5: MTB is unlocked
    ASSERT_TRUE(app->sceneManager().LoadScene(0));
    WaitForReady();
    auto* dictionary = engine::FindObjectOfType<BicyclesDictionary>();
    auto* store = engine::FindObjectOfType<ImprovementsStore>();
    auto* rider = engine::FindObjectOfType<Player>();
    auto* sphere = engine::FindObjectOfType<SphereController>();
    auto* play = engine::FindObjectOfType<IPlayController>();
    ASSERT_TRUE(dictionary && store && rider && sphere && play);
    EXPECT_EQ(ShownRigs(*rider), std::vector<CycleId>{CycleId::Default});

    dictionary->SelectBicycleByType(CycleId::BigWheel);  // unlocks on track 6
    EXPECT_EQ(rider->CurrentBicycle()->BicycleType(), CycleId::BigWheel);
    EXPECT_FALSE(play->TryPlay()) << "a locked bicycle starts no race";
    EXPECT_FALSE(sphere->IsActive());

    dictionary->SelectBicycleByType(CycleId::MTB);
    EXPECT_EQ(ShownRigs(*rider), std::vector<CycleId>{CycleId::MTB});
    EXPECT_EQ(sphere->MaxSpeedBonus(), 0.0f);
    testing::LogCapture log;
    for (int i = 0; i < 3; ++i) store->GetSpeedImprovement();
    EXPECT_NEAR(sphere->MaxSpeedBonus(), 0.015f, 1e-6f) << "three levels of +0.5 %";
    // Each sale reaches the channel statistics with the bicycle and its new level.
    EXPECT_TRUE(log.Contains("--OnBicycleUpgrade BicycleMTB,1"));
    EXPECT_TRUE(log.Contains("--OnBicycleUpgrade BicycleMTB,3"));
    EXPECT_EQ(app->prefs().GetString("MTB"),
              R"({"id":1,"maxSpeed":3,"finishBonus":0,"handling":0,"isLocked":false})");

    EXPECT_TRUE(play->TryPlay());
    EXPECT_EQ(app->prefs().GetInt(UserConfig::keyBicycleType, -1), static_cast<int>(CycleId::MTB));

    // The next track's rider and sphere start with the same bicycle and bonus.
    engine::FindObjectOfType<ISceneManager>()->LoadNextLevel();
    WaitForReady();
    rider = engine::FindObjectOfType<Player>();
    sphere = engine::FindObjectOfType<SphereController>();
    ASSERT_TRUE(rider && sphere);
    EXPECT_EQ(ShownRigs(*rider), std::vector<CycleId>{CycleId::MTB});
    EXPECT_NEAR(sphere->MaxSpeedBonus(), 0.015f, 1e-6f);
}

// A finish-bonus upgrade raises the numbers of the plates on the track at once, and selecting
// another bicycle shows that bicycle's own bonus.
TEST_F(RideBicyclesTest, TheFinishBonusOfTheRiddenBicycleRaisesThePlates) {
    app->prefs().SetInt(UserConfig::keyFinishedLevelId, 4);
    ASSERT_TRUE(app->sceneManager().LoadScene(0));
    WaitForReady();
    auto* dictionary = engine::FindObjectOfType<BicyclesDictionary>();
    auto* store = engine::FindObjectOfType<ImprovementsStore>();
    ASSERT_TRUE(dictionary && store);
    // The plates of the layout shown on this track (the hidden layouts read the rate when shown).
    const auto plates = engine::FindObjectsOfType<FinishPlate>(false);
    ASSERT_FALSE(plates.empty());
    auto amounts = [&plates] {
        std::vector<int> out;
        for (const FinishPlate* plate : plates) out.push_back(plate->Amount());
        return out;
    };
    std::vector<int> base;
    for (const FinishPlate* plate : plates) base.push_back(plate->awardAmount);
    EXPECT_EQ(amounts(), base);

    dictionary->SelectBicycleByType(CycleId::MTB);
    store->GetFinishBonusImprovement();
    store->GetFinishBonusImprovement();
    std::vector<int> raised;
    for (int a : base) raised.push_back(static_cast<int>(a + 0.2f * a));
    EXPECT_EQ(amounts(), raised) << "two levels of +10 %";

    dictionary->SelectBicycleByType(CycleId::Default);
    EXPECT_EQ(amounts(), base);
}

// The game's configuration makes both variants of the bicycle popup; the default one is in
// force, and the custom one would set its rules from the configured text.
TEST_F(RideBicyclesTest, TheConfigurationHandsOutTheBicyclePopupDecisions) {
    testing::LogCapture log;
    ASSERT_TRUE(app->sceneManager().LoadScene(0));
    WaitForReady();
    EXPECT_FALSE(log.Contains("no decision class `BicyclePopup"));
    EXPECT_NE(dynamic_cast<BicyclePopupDefaultDecision*>(
                  RemoteConfig::GetDecision(AbTestId::BicyclePopup)),
              nullptr);
    auto* custom = engine::FindObjectOfType<BicyclePopupCustomDecision>();
    ASSERT_NE(custom, nullptr);
    ASSERT_TRUE(custom->popupSetup);
    EXPECT_EQ(custom->popupSetup(), "PR:1:1:3:5:2");
    EXPECT_NE(custom->defaultDecision.Get(), nullptr);
}

// A run started as soon as the track is ready (the autostart of tests and benchmarks) on a track
// where the bicycle popup prefers the special offer: the offer, due once the loading cover is
// gone, finds the race under way and stays closed, so the rider keeps the bicycle it started on.
TEST_F(RideBicyclesTest, ARaceStartedAtOnceKeepsItsBicycleWhenTheOfferIsDue) {
    app->prefs().SetInt(UserConfig::keyFinishedLevelId, 4);  // level 5: the offer is due
    testing::LogCapture log;
    ASSERT_TRUE(app->sceneManager().LoadScene(0));
    auto* starter = engine::GameObject::Create("Autostart");
    app->sceneManager().DontDestroyOnLoad(starter);
    auto* autostart = starter->AddComponent<Autostart>();
    for (int i = 0; i < 3000 && !autostart->started(); ++i) Frames(1);
    ASSERT_TRUE(autostart->started());
    Frames(120);  // the cover's fade is over, so the popup has answered
    EXPECT_TRUE(log.Contains("[Lobby] the ride has started; no special offer"));
    auto* rider = engine::FindObjectOfType<Player>();
    auto* sphere = engine::FindObjectOfType<SphereController>();
    ASSERT_TRUE(rider && sphere);
    EXPECT_EQ(ShownRigs(*rider), std::vector<CycleId>{CycleId::Default});
    EXPECT_TRUE(sphere->IsActive());
    Menu* menu = GameMenu();
    ASSERT_TRUE(menu && menu->ContainsController<SpecialOfferController>());
    EXPECT_FALSE(menu->GetController<SpecialOfferController>()->IsActive());
}

}  // namespace
}  // namespace fw
