// The stored progress towards the next bonus track: how finishes, skips and the switch move it,
// and how odd stored values are read.
#include "finish/bonus/bonus_track_counter.h"
#include "platform/prefs.h"
#include "testkit/main_scene_fixture.h"

#include <cmath>
#include <limits>
#include <optional>

namespace fw {
namespace {

// Checks the counter on its own, by calling its methods directly and comparing its getters with
// what lies in the preference store. Stored values are written before MakeCounter, because the new
// counter takes its starting state from them.
class BonusTrackProgressTest : public testing::EngineTest {
protected:
    // The component is added while the object is inactive, so it wakes at SetActive(true) and not
    // halfway through the set-up.
    BonusTrackCounter* MakeCounter() {
        auto* go = Make("Bonus");
        go->SetActive(false);
        auto* c = go->AddComponent<BonusTrackCounter>();
        go->SetActive(true);
        return c;
    }
    engine::IPreferenceStore& Prefs() { return app->prefs(); }
    // The fallback of -1 lies outside the valid range, so a key that was never written cannot pass
    // for a stored 0. The same holds for the completed count below.
    float StoredProgress() { return Prefs().GetFloat(BonusTrackCounter::keyProgress, -1.0f); }
    int StoredCompleted() { return Prefs().GetInt(BonusTrackCounter::keyTrackCompletedId, -1); }
};

// An ordinary finish adds 0.2. Filling the progress does not raise the completed count; that takes
// a finish made while the progress is already full.
TEST_F(BonusTrackProgressTest, FiveFinishesFillAnEmptyProgress) {
    auto* c = MakeCounter();
    EXPECT_EQ(c->Progress01(), 0.0f);
    EXPECT_EQ(c->TrackCompletedId(), 0);
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (float e : expected) {
        c->HandlePlayerFinish();
        EXPECT_FLOAT_EQ(c->Progress01(), e);
        EXPECT_LT(c->Progress01(), 1.0f);
        EXPECT_EQ(StoredProgress(), c->Progress01()) << "stored at every finish";
    }
    c->HandlePlayerFinish();
    EXPECT_GE(c->Progress01(), 1.0f) << "the sixth track is the bonus track";
    // A 0 and not the fallback -1, so the count has been written even though it did not change.
    EXPECT_EQ(StoredCompleted(), 0);
}

// A finish at full progress counts as the bonus track's own: the count goes from 2 to 3 and the
// progress restarts at 0.1. The finishes after it give 0.2, 0.4, 0.6, 0.8 and then full, so the
// tenth only marks the new round and does not shorten it.
TEST_F(BonusTrackProgressTest, FinishedBonusTrackStartsTheNextRoundAtATenth) {
    Prefs().SetFloat(BonusTrackCounter::keyProgress, 1.0f);
    Prefs().SetInt(BonusTrackCounter::keyTrackCompletedId, 2);
    auto* c = MakeCounter();
    c->HandlePlayerFinish();
    EXPECT_FLOAT_EQ(c->Progress01(), 0.1f);
    EXPECT_EQ(c->TrackCompletedId(), 3);
    EXPECT_EQ(StoredCompleted(), 3);
    c->HandlePlayerFinish();
    EXPECT_FLOAT_EQ(c->Progress01(), 0.2f) << "0.1 goes to 0.2, not 0.3";
    for (int i = 0; i < 3; ++i) c->HandlePlayerFinish();
    EXPECT_LT(c->Progress01(), 1.0f);
    c->HandlePlayerFinish();
    EXPECT_GE(c->Progress01(), 1.0f) << "five won tracks after a bonus track, then the next";
}

// The switch holds back only the growth by 0.2. The step from 0.1 to 0.2 and the restart after a
// full progress still happen and are stored, while both getters read 0 until the switch is on
// again.
TEST_F(BonusTrackProgressTest, SwitchedOffHidesTheProgressAndStopsItsGrowth) {
    struct Case {
        const char* what;
        float stored;
        float afterFinish;
        int completedAfter;
    };
    const Case cases[] = {
        {"half way", 0.5f, 0.5f, 0},
        {"just after a bonus track", 0.1f, 0.2f, 0},
        {"bonus track due", 1.0f, 0.1f, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Clears the completed count of the case before; without this the last expectation would
        // depend on the order of the cases.
        Prefs().DeleteAll();
        Prefs().SetFloat(BonusTrackCounter::keyProgress, k.stored);
        auto* c = MakeCounter();
        c->SetBonusTrackEnabled(false);
        EXPECT_EQ(c->Progress01(), 0.0f);
        EXPECT_EQ(c->ProgressAtTrackStart01(), 0.0f);
        c->HandlePlayerFinish();
        EXPECT_EQ(c->Progress01(), 0.0f);
        // Read from the store, because the getter hides the value while the switch is off.
        EXPECT_FLOAT_EQ(StoredProgress(), k.afterFinish);
        EXPECT_EQ(c->TrackCompletedId(), k.completedAfter);
        c->SetBonusTrackEnabled(true);
        EXPECT_FLOAT_EQ(c->Progress01(), k.afterFinish);
    }
}

// Skipping a due bonus track leaves the same state as finishing it: progress 0.1 and one more
// completed track.
TEST_F(BonusTrackProgressTest, SkipAndFullProgressAreStoredAtOnce) {
    auto* c = MakeCounter();
    c->SetFullProgress();
    EXPECT_EQ(c->Progress01(), 1.0f);
    EXPECT_EQ(StoredProgress(), 1.0f);
    c->SkipBonusTrack();
    EXPECT_FLOAT_EQ(c->Progress01(), 0.1f);
    EXPECT_EQ(c->TrackCompletedId(), 1);
    EXPECT_FLOAT_EQ(StoredProgress(), 0.1f);
    EXPECT_EQ(StoredCompleted(), 1);
    // A new run finds both.
    auto* next = MakeCounter();
    // The second counter has had no calls made on it, so these values can only come from the
    // store.
    EXPECT_FLOAT_EQ(next->Progress01(), 0.1f);
    EXPECT_EQ(next->TrackCompletedId(), 1);
}

TEST_F(BonusTrackProgressTest, OddStoredValuesAreReadSafely) {
    struct Case {
        const char* what;
        // An empty optional leaves the key unwritten, which is a different case from a stored 0.
        std::optional<float> progress;
        std::optional<int> completed;
        float expectedProgress;
        int expectedCompleted;
    };
    // Progress is clamped to 0..1 and the count to 0..kMaxTrackCompletedId. Not-a-number needs its
    // own row: ordered comparisons with it are false, so a plain clamp would hand it through.
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt, 0.0f, 0},
        {"progress above 1", 1.7f, 3, 1.0f, 3},
        {"negative progress", -0.3f, 0, 0.0f, 0},
        {"progress not a number", std::numeric_limits<float>::quiet_NaN(), 0, 0.0f, 0},
        {"negative completed count", 0.4f, -4, 0.4f, 0},
        {"absurd completed count", 0.4f, std::numeric_limits<int>::max(), 0.4f,
         BonusTrackCounter::kMaxTrackCompletedId},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Prefs().DeleteAll();
        if (k.progress) Prefs().SetFloat(BonusTrackCounter::keyProgress, *k.progress);
        if (k.completed) Prefs().SetInt(BonusTrackCounter::keyTrackCompletedId, *k.completed);
        auto* c = MakeCounter();
        EXPECT_FLOAT_EQ(c->Progress01(), k.expectedProgress);
        EXPECT_EQ(c->TrackCompletedId(), k.expectedCompleted);
    }
}

class BonusProgressAtStartTest : public testing::MainSceneTest {};

TEST_F(BonusProgressAtStartTest, ProgressAtTrackStartFollowsReady) {
    // Written before the boot, so the scene's counter starts from 0.4.
    Prefs().SetFloat(BonusTrackCounter::keyProgress, 0.4f);
    BootMainScene();
    // No track has been made ready yet, so there is no value to report and it reads 0, although
    // 0.4 is stored.
    EXPECT_EQ(bonus->ProgressAtTrackStart01(), 0.0f);
    LoadNext();
    EXPECT_FLOAT_EQ(bonus->ProgressAtTrackStart01(), 0.4f);
    // The finish moves the live progress from 0.4 to 0.6 but leaves the start value alone; the
    // next load takes the new one over.
    bonus->HandlePlayerFinish();
    EXPECT_FLOAT_EQ(bonus->Progress01(), 0.6f);
    EXPECT_FLOAT_EQ(bonus->ProgressAtTrackStart01(), 0.4f) << "until the next track is ready";
    LoadNext();
    EXPECT_FLOAT_EQ(bonus->ProgressAtTrackStart01(), 0.6f);
}

}  // namespace
}  // namespace fw
