// Events: subscription by handler identity and by connection, raising over a snapshot; a
// subscriber's list of connections.
#include "platform/event.h"
#include "platform/subscriptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fw::engine {
namespace {

struct ScoreArgs : EventArgs {
    explicit ScoreArgs(int v) : value(v) {}
    const int value;
};

struct Listener {
    std::vector<int> got;
    void Game_Score(void*, const ScoreArgs& e) { got.push_back(e.value); }
    void Other(void*, const ScoreArgs& e) { got.push_back(-e.value); }
};

TEST(EventTest, AddAndRemoveByHandlerIdentity) {
    Event<ScoreArgs> score;
    Listener a, b;
    score.Add(&a, &Listener::Game_Score);
    score.Add(&b, &Listener::Game_Score);
    score.Add(&a, &Listener::Other);
    score.Invoke(nullptr, ScoreArgs(1));
    EXPECT_TRUE(score.Remove(&a, &Listener::Game_Score));
    EXPECT_FALSE(score.Remove(&a, &Listener::Game_Score)) << "only what was added is removed";
    score.Invoke(nullptr, ScoreArgs(2));
    EXPECT_EQ(a.got, (std::vector<int>{1, -1, -2}));
    EXPECT_EQ(b.got, (std::vector<int>{1, 2}));
    EXPECT_EQ(score.count(), 2u);
}

TEST(EventTest, ConnectionsAndSender) {
    Event<> tick;
    int sender = 0;
    void* seen = nullptr;
    int calls = 0;
    Connection c = tick.Add([&](void* s) {
        seen = s;
        ++calls;
    });
    tick.Invoke(&sender);
    c.Disconnect();
    tick.Invoke(&sender);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, &sender);
    EXPECT_FALSE(c.connected());
    {
        ScopedConnection scoped = tick.Add([&](void*) { ++calls; });
        tick.Invoke(nullptr);
    }
    tick.Invoke(nullptr);
    EXPECT_EQ(calls, 2);
}

TEST(EventTest, ChangesDuringARaise) {
    Event<ScoreArgs> e;
    std::vector<std::string> log;
    Connection second;
    e.Add([&](void*, const ScoreArgs&) {
        log.push_back("first");
        second.Disconnect();  // removed before its turn: not called
        e.Add([&](void*, const ScoreArgs&) { log.push_back("added"); });  // next raise
    });
    second = e.Add([&](void*, const ScoreArgs&) { log.push_back("second"); });
    Listener self;
    e.Add(&self, &Listener::Game_Score);
    e.Invoke(nullptr, ScoreArgs(7));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(self.got, (std::vector<int>{7}));
    log.clear();
    e.Invoke(nullptr, ScoreArgs(8));
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(EventTest, HandlerMayRemoveItselfAndOthersByIdentity) {
    Event<ScoreArgs> e;
    Listener a;
    struct Self {
        Event<ScoreArgs>* e;
        Listener* other;
        int calls = 0;
        void On(void*, const ScoreArgs&) {
            ++calls;
            e->Remove(this, &Self::On);
            e->Remove(other, &Listener::Game_Score);
        }
    } self{&e, &a};
    e.Add(&self, &Self::On);
    e.Add(&a, &Listener::Game_Score);
    e.Invoke(nullptr, ScoreArgs(1));
    e.Invoke(nullptr, ScoreArgs(2));
    EXPECT_EQ(self.calls, 1);
    EXPECT_TRUE(a.got.empty());
    EXPECT_TRUE(e.empty());
}

TEST(SubscriptionsTest, ClearEndsEverySubscriptionOnce) {
    Event<ScoreArgs> score;
    Event<> tick;
    Listener a;
    int ticks = 0;
    Subscriptions subs;
    subs.Add(score, &a, &Listener::Game_Score);
    subs.Add(score, &a, &Listener::Game_Score);  // twice, as on the event: called twice
    subs += tick.Add([&](void*) { ++ticks; });
    score.Invoke(nullptr, ScoreArgs(1));
    tick.Invoke(nullptr);
    EXPECT_EQ(a.got, (std::vector<int>{1, 1}));
    EXPECT_EQ(subs.count(), 3u);

    // A handler removed early by identity leaves the list consistent.
    EXPECT_TRUE(score.Remove(&a, &Listener::Game_Score));
    EXPECT_EQ(subs.count(), 2u);
    subs.Clear();
    score.Invoke(nullptr, ScoreArgs(2));
    tick.Invoke(nullptr);
    EXPECT_EQ(a.got, (std::vector<int>{1, 1}));
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(score.empty());
    EXPECT_TRUE(tick.empty());
    EXPECT_TRUE(subs.empty());

    // The list is reusable, as a behaviour enabled again fills it again.
    subs.Add(score, &a, &Listener::Other);
    score.Invoke(nullptr, ScoreArgs(3));
    EXPECT_EQ(a.got, (std::vector<int>{1, 1, -3}));
}

TEST(SubscriptionsTest, DestructionEndsWhatIsStillConnected) {
    Event<ScoreArgs> score;
    Listener a;
    {
        Subscriptions subs;
        subs.Add(score, &a, &Listener::Game_Score);
        score.Invoke(nullptr, ScoreArgs(1));
    }
    score.Invoke(nullptr, ScoreArgs(2));
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_TRUE(score.empty());
}

TEST(SubscriptionsTest, AnEventDestroyedFirstIsNotTouched) {
    // Run under the address sanitizer this also shows the list never reads the freed event.
    auto score = std::make_unique<Event<ScoreArgs>>();
    auto survivor = std::make_unique<Event<ScoreArgs>>();
    Listener a;
    {
        Subscriptions subs;
        subs.Add(*score, &a, &Listener::Game_Score);
        subs.Add(*survivor, &a, &Listener::Other);
        score.reset();
        EXPECT_EQ(subs.count(), 1u);
        subs.Add(*survivor, &a, &Listener::Game_Score);  // adding after a death is fine too
        survivor->Invoke(nullptr, ScoreArgs(4));
        subs.Clear();
        subs.Add(*survivor, &a, &Listener::Other);
        survivor.reset();
    }  // destroyed with its only event gone
    EXPECT_EQ(a.got, (std::vector<int>{-4, 4}));
}

TEST(SubscriptionsTest, AHandlerClearedDuringARaiseIsNotCalled) {
    // The first listener's handler ends the second listener's subscriptions, as a behaviour
    // disabled by an event handler does; the second must not run later in the same raise.
    Event<ScoreArgs> score;
    Listener second;
    Subscriptions secondSubs;
    Subscriptions firstSubs;
    int firstCalls = 0;
    firstSubs += score.Add([&](void*, const ScoreArgs&) {
        ++firstCalls;
        secondSubs.Clear();
    });
    secondSubs.Add(score, &second, &Listener::Game_Score);
    score.Invoke(nullptr, ScoreArgs(5));
    score.Invoke(nullptr, ScoreArgs(6));
    EXPECT_EQ(firstCalls, 2);
    EXPECT_TRUE(second.got.empty());
    EXPECT_EQ(score.count(), 1u);
}

}  // namespace
}  // namespace fw::engine
