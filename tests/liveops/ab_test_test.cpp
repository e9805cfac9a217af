// The device's A/B group: drawn once and stored, loaded at the next start, forced by hand at
// every start, and a stored value that is no group drawn anew.
#include "liveops/liveops_fixture.h"
#include "platform/game_object.h"

namespace fw {
namespace {

class ABTestTest : public testing::LiveOpsTest {
public:
    // One start of the game: a fresh A/B test component.
    ABMode Start(bool isRandom = true, ABMode manual = ABMode::A) {
        if (auto* old = ABTest::GetInstance()) engine::Object::DestroyImmediate(old->gameObject());
        auto* go = engine::GameObject::Create("ABTest");
        go->SetActive(false);
        auto* test = go->AddComponent<ABTest>();
        test->IsRandom = isRandom;
        test->ModeManual = manual;
        go->SetActive(true);
        return test->Mode();
    }
};

TEST_F(ABTestTest, TheGroupIsDrawnOnceAndLoadedAtTheNextStart) {
    BootMainScene();
    EXPECT_FALSE(Prefs().HasKey(ABTest::Key));
    const ABMode first = Start();
    ASSERT_TRUE(Prefs().HasKey(ABTest::Key));
    EXPECT_EQ(Prefs().GetInt(ABTest::Key, -1), static_cast<int>(first));
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        StatsWrapper::SeedSession(seed);
        EXPECT_EQ(Start(), first);
    }
    const auto property = Last("user_property", ABTest::Key);
    EXPECT_EQ(property["value"], std::string(kABModeNames.Name(first)));
}

TEST_F(ABTestTest, AGroupSetByHandWinsAtEveryStartAndABadStoredValueIsDrawnAgain) {
    BootMainScene();
    Prefs().SetInt(ABTest::Key, 0);
    EXPECT_EQ(Start(false, ABMode::B), ABMode::B);
    EXPECT_EQ(Prefs().GetInt(ABTest::Key, -1), 1);
    EXPECT_EQ(Start(false, ABMode::A), ABMode::A);
    EXPECT_EQ(Prefs().GetInt(ABTest::Key, -1), 0);

    Prefs().SetInt(ABTest::Key, 5);
    const ABMode drawn = Start();
    EXPECT_EQ(Prefs().GetInt(ABTest::Key, -1), static_cast<int>(drawn));
}

}  // namespace
}  // namespace fw
