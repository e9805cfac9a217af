/*
 * Tests a pool that lends out objects and takes them back, and a manager that keeps such pools
 * under keys. The fixture's callbacks mark each spark as it is fetched, reset or destroyed, so a
 * test reads from the spark itself what the pool did to it. Get reuses a free object before it
 * creates one, and Release refuses an object that is not out. Refusals are checked twice, by
 * return value and by the number of log lines captured.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/object_pool.h"
#include "platform/ecs/pool_manager.h"
#include "testkit/engine_fixture.h"

namespace fw::ecs {
namespace {

struct Spark {
    int uses = 0;
    bool active = false;
    bool destroyed = false;
};
using SparkPtr = std::shared_ptr<Spark>;

// A pool of sparks whose callbacks leave marks on the objects and count what happened.
class ObjectPoolTest : public ::testing::Test {
protected:
    PoolCallbacks<SparkPtr> Callbacks() {
        return {
            .create =
                [this] {
                    auto s = std::make_shared<Spark>();
                    // This second reference keeps the spark alive, so a test can still read its
                    // marks once the pool is gone.
                    made.push_back(s);
                    return s;
                },
            .onGet =
                [](SparkPtr& s) {
                    s->active = true;
                    ++s->uses;
                },
            .reset =
                [this](SparkPtr& s) {
                    s->active = false;
                    ++resets;
                },
            .destroy = [](SparkPtr& s) { s->destroyed = true; },
        };
    }

    std::vector<SparkPtr> made;
    int resets = 0;
};

TEST_F(ObjectPoolTest, ReleasedObjectIsReusedAfterReset) {
    ObjectPool<SparkPtr> pool(Callbacks());
    SparkPtr a = pool.Get();
    EXPECT_TRUE(a->active);
    EXPECT_EQ(pool.ActiveCount(), 1u);

    EXPECT_TRUE(pool.Release(a));
    EXPECT_FALSE(a->active);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(pool.FreeCount(), 1u);

    SparkPtr b = pool.Get();
    EXPECT_EQ(b, a);
    // The second Get ran onGet on the same spark, so uses went from 1 to 2. With no free spark
    // left, the next Get has to create one.
    EXPECT_EQ(b->uses, 2);
    SparkPtr c = pool.Get();
    EXPECT_NE(c, a);
    EXPECT_EQ(pool.CreatedCount(), 2u);
    EXPECT_EQ(pool.ActiveCount(), 2u);
}

TEST_F(ObjectPoolTest, PrewarmMakesRestingObjectsAheadOfTime) {
    ObjectPool<SparkPtr> pool(Callbacks());
    pool.Prewarm(3);
    EXPECT_EQ(pool.FreeCount(), 3u);
    // Nothing has been released yet, so these resets come from prewarming itself: new objects are
    // put to rest before they are stored.
    EXPECT_EQ(resets, 3);
    pool.Prewarm(2);  // already enough free
    EXPECT_EQ(pool.CreatedCount(), 3u);
    // The returned sparks are dropped without a Release, so they still count as out and the fourth
    // Get has to create another.
    for (int i = 0; i < 3; ++i) pool.Get();
    EXPECT_EQ(pool.CreatedCount(), 3u);
    pool.Get();
    EXPECT_EQ(pool.CreatedCount(), 4u);
}

TEST_F(ObjectPoolTest, ForeignAndDoubleReleasesAreRefused) {
    ObjectPool<SparkPtr> pool(Callbacks());
    SparkPtr a = pool.Get();
    fw::testing::LogCapture log;
    EXPECT_TRUE(pool.Release(a));
    EXPECT_FALSE(pool.Release(a));
    EXPECT_FALSE(pool.Release(std::make_shared<Spark>()));
    EXPECT_EQ(pool.FreeCount(), 1u);
    EXPECT_EQ(log.lines().size(), 2u);
    // Had the double release been taken, two Gets would hand out the same spark.
    EXPECT_NE(pool.Get(), pool.Get());
}

TEST_F(ObjectPoolTest, KeepsAtMostMaxFreeAndDestroysTheRest) {
    {
        ObjectPool<SparkPtr> pool(Callbacks(), 1);
        SparkPtr a = pool.Get();
        SparkPtr b = pool.Get();
        // The order matters: a fills the single free place, so b finds the pool full and is
        // destroyed.
        pool.Release(a);
        pool.Release(b);
        EXPECT_FALSE(a->destroyed);
        EXPECT_TRUE(b->destroyed);
        EXPECT_EQ(pool.FreeCount(), 1u);
    }
    // The pool's end lets its free objects go too.
    EXPECT_TRUE(made[0]->destroyed);
}

TEST_F(ObjectPoolTest, PoolWithoutCreateFunctionHandsOutNothing) {
    ObjectPool<SparkPtr> pool(PoolCallbacks<SparkPtr>{});
    fw::testing::LogCapture log;
    EXPECT_EQ(pool.Get(), nullptr);
    pool.Prewarm(2);
    EXPECT_EQ(pool.FreeCount(), 0u);
    // One line comes from Get and one from the whole Prewarm call, not one for each of its two
    // objects.
    EXPECT_EQ(log.lines().size(), 2u);
}

// A handle type without a hash: the pool still works, without release checks.
struct Handle {
    int id = 0;
};

TEST(ObjectPool, WorksWithUnhashableHandles) {
    int next = 0;
    ObjectPool<Handle> pool({.create = [&] { return Handle{++next}; }});
    Handle a = pool.Get();
    pool.Release(a);
    // The released handle 1 comes back before the create function is asked for handle 2.
    EXPECT_EQ(pool.Get().id, a.id);
    EXPECT_EQ(pool.Get().id, 2);
}

TEST_F(ObjectPoolTest, ManagerKeepsOnePoolPerKeyAndRemembersWhereObjectsCameFrom) {
    PoolManager<std::string, SparkPtr> pools;
    int wrecks = 0;
    // The last argument prewarms the pool, so two sparks are free before the first Get and made
    // stays at 2 below.
    pools.CreatePool("Spark", Callbacks(), 2);
    pools.CreatePool("Wreck", {.create = [&] {
                         ++wrecks;
                         return std::make_shared<Spark>();
                     }});
    EXPECT_EQ(pools.GetPool("Spark")->FreeCount(), 2u);

    SparkPtr spark = pools.Get("Spark");
    SparkPtr wreck = pools.Get("Wreck");
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(wrecks, 1);
    EXPECT_TRUE(pools.Release(wreck));
    EXPECT_TRUE(pools.Release(spark));
    EXPECT_EQ(pools.GetPool("Wreck")->FreeCount(), 1u);
    EXPECT_EQ(pools.GetPool("Spark")->FreeCount(), 2u);
    // This also takes wreck out again, which the release into the wrong pool below relies on.
    EXPECT_EQ(pools.Get("Wreck"), wreck);

    fw::testing::LogCapture log;
    EXPECT_FALSE(pools.Release(spark));  // already back
    EXPECT_EQ(pools.Get("Nope"), nullptr);
    EXPECT_FALSE(pools.Release("Spark", wreck));  // wreck is out, but not of this pool
    EXPECT_TRUE(pools.Release(wreck));            // ... and still goes home afterwards
    // The key is taken, so the call just logs. The old pool stays, as its two free sparks show
    // below.
    pools.CreatePool("Spark", {});
    EXPECT_TRUE(log.Contains("'Nope'"));
    EXPECT_EQ(log.lines().size(), 4u);
    EXPECT_TRUE(pools.HasPool("Spark"));
    EXPECT_EQ(pools.GetPool("Spark")->FreeCount(), 2u);
}

}  // namespace
}  // namespace fw::ecs
