// The player profile: defaults of a fresh installation, odd stored values, the switches, and
// the finished level that only ever grows on regular finishes.
#include "testkit/main_scene_fixture.h"
#include "testkit/ride_fakes.h"

#include "platform/prefs.h"

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace fw {
namespace {

// Checks how the player profile reads, changes and announces values kept in the preference store.
// The first group creates a lone profile on a bare engine, so a test controls exactly what is
// stored before the profile comes up and what is written afterwards. The second group boots the
// main scene, because a finish needs the level controller to tell which level was played and
// whether it was a bonus track. There a finish arrives either by a direct call or through the
// event of a fake rider, and the store is compared with what the profile reports.
class PlayerProfileTest : public testing::EngineTest {
protected:
    // A profile on its own, created after the given values were stored.
    UserConfig* MakeProfile() {
        auto* go = Make("Profile");
        // The object is inactive while the component is added and is activated last, so activation
        // finds the profile already in place.
        go->SetActive(false);
        auto* p = go->AddComponent<UserConfig>();
        go->SetActive(true);
        return p;
    }
    engine::IPreferenceStore& Prefs() { return app->prefs(); }
};

TEST_F(PlayerProfileTest, FreshInstallationDefaults) {
    auto* p = MakeProfile();
    EXPECT_TRUE(p->SoundIsActive());
    EXPECT_TRUE(p->TapticIsActive());
    EXPECT_EQ(p->LevelFinishedId(), 0);
    EXPECT_EQ(p->PlayerMoneyValue(), 0);
    EXPECT_FALSE(p->IsRateUSiOSShowed());
    EXPECT_EQ(p->BicycleType(), 0);
    // Reading writes nothing.
    EXPECT_TRUE(Prefs().Entries().empty());
}

TEST_F(PlayerProfileTest, OddStoredValuesReadSafely) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        const char* what;
        const char* key;
        std::optional<int> stored;
        int finished;
        bool sound;
        bool taptic;
        int moneyCounter;
        bool rateShown;
    };
    // Each row stores one key and expects defaults for the rest. Negative levels and money read as
    // 0. The sound and haptics switches are on when absent, but a stored value counts as on only
    // if it is exactly 1, so 2 and -1 mean off. The rate prompt likewise counts as shown only for
    // 1, not for 3.
    const Case cases[] = {
        {"negative finished level", UserConfig::keyFinishedLevelId, -5, 0, true, true, 0, false},
        {"most negative finished level", UserConfig::keyFinishedLevelId, kMin, 0, true, true, 0,
         false},
        {"finished level 7", UserConfig::keyFinishedLevelId, 7, 7, true, true, 0, false},
        // One more than the finished level must still be a level id.
        {"absurd finished level", UserConfig::keyFinishedLevelId, kMax, kMax - 1, true, true, 0,
         false},
        {"sound stored as 2", UserConfig::keySoundIsActive, 2, 0, false, true, 0, false},
        {"sound stored as 0", UserConfig::keySoundIsActive, 0, 0, false, true, 0, false},
        {"sound stored as 1", UserConfig::keySoundIsActive, 1, 0, true, true, 0, false},
        {"haptics stored as -1", UserConfig::keyTapticIsActive, -1, 0, true, false, 0, false},
        {"negative money counter", UserConfig::keyUserMoneyValue, -30, 0, true, true, 0, false},
        {"money counter 45", UserConfig::keyUserMoneyValue, 45, 0, true, true, 45, false},
        {"rate prompt stored as 1", UserConfig::keyRateUSiOSShowed, 1, 0, true, true, 0, true},
        {"rate prompt stored as 3", UserConfig::keyRateUSiOSShowed, 3, 0, true, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the value of the previous row, which would otherwise show up in the columns this
        // row expects at their defaults.
        Prefs().DeleteAll();
        if (c.stored) Prefs().SetInt(c.key, *c.stored);
        auto* p = MakeProfile();
        EXPECT_EQ(p->LevelFinishedId(), c.finished);
        EXPECT_EQ(p->SoundIsActive(), c.sound);
        EXPECT_EQ(p->TapticIsActive(), c.taptic);
        EXPECT_EQ(p->PlayerMoneyValue(), c.moneyCounter);
        EXPECT_EQ(p->IsRateUSiOSShowed(), c.rateShown);
        // Odd values are read around, never rewritten.
        if (c.stored) {
            // The fallback 12345 appears in no row, so a key that had been deleted could not pass
            // for an unchanged one.
            EXPECT_EQ(Prefs().GetInt(c.key, 12345), *c.stored);
        }
    }
}

TEST_F(PlayerProfileTest, ValuesOfAnotherTypeReadAsAbsent) {
    Prefs().SetString(UserConfig::keyFinishedLevelId, "nine");
    // A float under an integer key is not converted: the 3.0 reads as 0, the same as a missing
    // value.
    Prefs().SetFloat(UserConfig::keyBicycleType, 3.0f);
    auto* p = MakeProfile();
    EXPECT_EQ(p->LevelFinishedId(), 0);
    EXPECT_EQ(p->BicycleType(), 0);
}

TEST_F(PlayerProfileTest, MoneyCounterIsReadFromTheStoreEveryTime) {
    auto* p = MakeProfile();
    // Written after the profile was created, so a copy taken at creation would still give 0 here.
    Prefs().SetInt(UserConfig::keyUserMoneyValue, 70);
    EXPECT_EQ(p->PlayerMoneyValue(), 70);
    Prefs().SetInt(UserConfig::keyRateUSiOSShowed, 1);
    EXPECT_TRUE(p->IsRateUSiOSShowed());
}

TEST_F(PlayerProfileTest, SwitchesAreStoredAnnouncedAndKept) {
    auto* p = MakeProfile();
    std::vector<std::string> heard;
    engine::ScopedConnection s = p->ChangeSoundStatus().Add([&](void*, const bool& on) {
        // The handler looks into the store while the event is being raised. That pins the order:
        // the new value is written first and announced second, and a missing write would show as
        // -1.
        heard.push_back(std::string("sound ") + (on ? "on" : "off") + " stored " +
                        std::to_string(Prefs().GetInt(UserConfig::keySoundIsActive, -1)));
    });
    engine::ScopedConnection v = p->ChangeVibroStatus().Add([&](void*, const bool& on) {
        heard.push_back(std::string("vibro ") + (on ? "on" : "off") + " stored " +
                        std::to_string(Prefs().GetInt(UserConfig::keyTapticIsActive, -1)));
    });
    p->SetSoundActiveStatus(false);
    p->SetVibroActiveStatus(false);
    p->SetVibroActiveStatus(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"sound off stored 0", "vibro off stored 0",
                                               "vibro on stored 1"}));
    EXPECT_FALSE(p->SoundIsActive());
    EXPECT_TRUE(p->TapticIsActive());
    // A second profile on the same store stands for the next start of the game; it must take both
    // switches from what the first one wrote.
    auto* next = MakeProfile();
    EXPECT_FALSE(next->SoundIsActive());
    EXPECT_TRUE(next->TapticIsActive());
}

// Finishing with the whole shell around: the finished level follows the level controller.
class ProfileFinishTest : public testing::MainSceneTest {};

TEST_F(ProfileFinishTest, FinishedLevelOnlyGrowsOnRegularTracks) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 6);
    BootMainScene();
    LoadNext();
    ASSERT_EQ(level->CurrentLevelId(), 7);
    // Level 9 was finished meanwhile (a debug jump had sent the player back): replaying 7
    // keeps 9.
    Prefs().SetInt(UserConfig::keyFinishedLevelId, 9);
    profile->HandlePlayerFinish();
    EXPECT_EQ(Prefs().GetInt(UserConfig::keyFinishedLevelId), 9);
    // The profile reports the higher stored level too, so the next load asks for 9 + 1 = 10 and
    // not for 8.
    EXPECT_EQ(profile->LevelFinishedId(), 9);

    LoadNext();
    ASSERT_EQ(level->CurrentLevelId(), 10);
    // Level 10 is above the stored 9, so this finish is written.
    profile->HandlePlayerFinish();
    EXPECT_EQ(Prefs().GetInt(UserConfig::keyFinishedLevelId), 10);
    EXPECT_EQ(profile->LevelFinishedId(), 10);

    bonus->SetFullProgress();
    LoadNext();
    ASSERT_TRUE(level->IsBonusTrack());
    profile->HandlePlayerFinish();
    // During the bonus track the level id is already 10 + 1 = 11, so a finish that ignored the
    // bonus flag would store 11 here.
    EXPECT_EQ(Prefs().GetInt(UserConfig::keyFinishedLevelId), 10) << "a bonus finish";
}

// The profile outlives the tracks and every track brings its own rider: the finish that is
// stored is the one of the rider of the track just loaded.
TEST_F(ProfileFinishTest, TheRiderOfEachLoadedTrackStoresItsFinish) {
    BootMainScene();
    engine::Ref<testing::FakePlayer> rider;
    // A rider comes with each track stand-in and goes with it.
    engine::ScopedConnection arrive =
        scenes->SceneLoadBegin().Add([&](void*, const SceneLoadArgs&) {
            // Both handlers share this one reference: each load puts a new rider in it, and the
            // next unload destroys that rider before its successor is made.
            rider = Make("Rider")->AddComponent<testing::FakePlayer>();
        });
    engine::ScopedConnection leave =
        scenes->SceneUnloadBegin().Add([&](void*, const SceneLoadArgs&) {
            if (rider) engine::Object::Destroy(rider->gameObject());
        });
    // Raises the rider's own event instead of calling the profile, so the profile's subscription
    // to the current rider is what gets tested. A failed ASSERT in here leaves only the lambda,
    // and the test goes on with its next check.
    auto finish = [&] {
        ASSERT_TRUE(rider);
        rider->Finish().Invoke(rider.Get(), FinishArgs(engine::Vector3(0.0f)));
    };

    LoadNext();
    finish();
    EXPECT_EQ(Prefs().GetInt(UserConfig::keyFinishedLevelId), 1);
    EXPECT_EQ(profile->LevelFinishedId(), 1);
    LoadNext();
    // Replaces the rider of level 2 by another one for the same level. A profile still listening
    // to the first would miss the finish below, and the store would stay at 1.
    Restart();
    ASSERT_EQ(level->CurrentLevelId(), 2);
    finish();
    EXPECT_EQ(Prefs().GetInt(UserConfig::keyFinishedLevelId), 2) << "the reloaded track's rider";
    EXPECT_EQ(profile->LevelFinishedId(), 2);

    // A disabled profile hears no rider.
    LoadNext();
    profile->SetEnabled(false);
    finish();
    // Level 3 was loaded, so a finish that had been heard would have stored 3.
    EXPECT_EQ(Prefs().GetInt(UserConfig::keyFinishedLevelId), 2);
}

TEST_F(ProfileFinishTest, NegativeStoredLevelIsReplacedByTheFirstFinish) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, -8);
    BootMainScene();
    LoadNext();
    // The stored -8 reads as 0, which gives 0 + 1 = level 1.
    EXPECT_EQ(level->CurrentLevelId(), 1);
    profile->HandlePlayerFinish();
    // Reading leaves an odd value in place, but a finish compares and writes: 1 is above -8 and
    // replaces it.
    EXPECT_EQ(Prefs().GetInt(UserConfig::keyFinishedLevelId), 1);
    LoadNext();
    EXPECT_EQ(ActiveScene(), "Track_02");
}

TEST_F(ProfileFinishTest, AbsurdStoredLevelStillLoadsATrack) {
    Prefs().SetInt(UserConfig::keyFinishedLevelId, std::numeric_limits<int>::max());
    BootMainScene();
    LoadNext();
    // The stored maximum reads as one less, so adding 1 for the next level lands exactly on the
    // largest int and does not overflow.
    EXPECT_EQ(level->CurrentLevelId(), std::numeric_limits<int>::max());
    // Tests only the prefix: which track such a level maps to does not matter here, as long as one
    // is loaded.
    EXPECT_EQ(ActiveScene().rfind("Track_", 0), 0u) << ActiveScene();
    EXPECT_FALSE(level->IsBonusTrack());
}

}  // namespace
}  // namespace fw
