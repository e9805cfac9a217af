/*
 * Checks the order in which an engine, its scenarios and their systems call each other. Recorder
 * systems write each hook and update into one journal, and a test compares that journal with the
 * expected sequence. The table of lifecycle cases covers joining and leaving, with a "|" entry to
 * separate the setup from the step of interest. Further tests change systems and scenarios in the
 * middle of an update, look them up by type and name, and try registrations that must be refused.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ecs/engine.h"
#include "testkit/engine_fixture.h"

namespace fw::ecs {
namespace {

using Journal = std::vector<std::string>;

// Writes every call it receives into a shared journal: "a+" added, "a-" removed, "a" update,
// "a:f" fixed update.
class Recorder : public System {
public:
    Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    void AddedToEngine(Engine& engine) override {
        engine_ = &engine;
        journal_.push_back(name_ + "+");
    }
    void RemovedFromEngine(Engine& engine) override {
        // A system must be told to leave by the same engine that it joined.
        EXPECT_EQ(&engine, engine_);
        journal_.push_back(name_ + "-");
    }
    void Update(float deltaTime) override {
        journal_.push_back(name_);
        lastDelta = deltaTime;
        // Runs after the name is in the journal, so whatever the callback causes is listed behind
        // it.
        if (onUpdate) onUpdate();
    }
    void FixedUpdate(float deltaTime) override {
        journal_.push_back(name_ + ":f");
        lastDelta = deltaTime;
    }

    std::function<void()> onUpdate;
    float lastDelta = 0.0f;

private:
    // Only a reference, so the journal has to outlive every recorder, including the removal hooks
    // at the engine's end.
    Journal& journal_;
    std::string name_;
    Engine* engine_ = nullptr;
};

class MenuScenario : public Scenario {
public:
    MenuScenario() : Scenario("Menu") {}
};
class RaceScenario : public Scenario {
public:
    RaceScenario() : Scenario("Race") {}
};

// Public so the scripts of the lifecycle table can drive it.
class EngineSystemsTest : public ::testing::Test {
public:
    // The priority goes to the scenario and the other arguments to the Recorder constructor. The
    // scenario owns the system; the reference is valid as long as the system lives.
    Recorder& Add(Scenario& scenario, const std::string& name, int priority) {
        return scenario.EmplaceSystem<Recorder>(priority, journal, name);
    }

    // Declared before the engine and so destroyed after it: recorders still write their "-"
    // entries while the engine is torn down.
    Journal journal;
    // Held by pointer so that a script can destroy the engine early and then look at the journal.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

TEST_F(EngineSystemsTest, ScenariosRunInOrderAddedAndSystemsByPriority) {
    auto& menu = engine->EmplaceScenario<MenuScenario>();
    auto& race = engine->EmplaceScenario<RaceScenario>();
    Add(race, "r1", 1);
    Add(menu, "m5", 5);
    Add(menu, "m-1", -1);
    Add(menu, "m3a", 3);
    Add(menu, "m3b", 3);
    Add(race, "r0", 0);
    // Drops the "+" entries from the setup, leaving only the update to compare.
    journal.clear();

    engine->Update(0.016f);
    // Lower priorities run first, and m3a and m3b with equal priority keep the order in which they
    // were added. Priorities count within one scenario only: m5 still runs before r0, because Menu
    // joined the engine first.
    EXPECT_EQ(journal, (Journal{"m-1", "m3a", "m3b", "m5", "r0", "r1"}));
    EXPECT_EQ(menu.Systems().size(), 4u);
}

TEST_F(EngineSystemsTest, FrameAndPhysicsStepsReachTheirOwnMethod) {
    auto& menu = engine->EmplaceScenario<MenuScenario>();
    Recorder& a = Add(menu, "a", 0);
    journal.clear();

    engine->FixedUpdate(0.02f);
    EXPECT_EQ(journal, (Journal{"a:f"}));
    EXPECT_FLOAT_EQ(a.lastDelta, 0.02f);
    engine->Update(0.05f);
    EXPECT_EQ(journal, (Journal{"a:f", "a"}));
    EXPECT_FLOAT_EQ(a.lastDelta, 0.05f);
}

// One row of the table: the script acts on the fixture, and expected is the whole journal once the
// script has returned.
struct LifecycleCase {
    const char* name;
    std::function<void(EngineSystemsTest&, Journal&)> script;
    Journal expected;
};

class SystemLifecycle : public EngineSystemsTest,
                        public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(SystemLifecycle, EngineHooksFireAtTheRightMoment) {
    // The comparison comes before the fixture is destroyed, so "-" entries from the engine's own
    // teardown are not part of it unless the script ends the engine itself.
    GetParam().script(*this, journal);
    EXPECT_EQ(journal, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Timing, SystemLifecycle,
    ::testing::Values(LifecycleCase{"scenario outside the engine stays silent until it joins",
                                    [](EngineSystemsTest& t, Journal& j) {
                                        auto menu = std::make_shared<MenuScenario>();
                                        t.Add(*menu, "b", 2);
                                        t.Add(*menu, "a", 1);
                                        // GetSystem returns the first match in running order. That
                                        // is "a" with priority 1, although "b" was added earlier,
                                        // so "b" and "c" are left to join.
                                        menu->RemoveSystem(*menu->GetSystem<Recorder>());
                                        t.Add(*menu, "c", 3);
                                        j.push_back("|");
                                        // The systems get their hooks only now, in running order.
                                        // "a" came and went without an engine and leaves no trace.
                                        t.engine->AddScenario(menu);
                                    },
                                    {"|", "b+", "c+"}},
                      LifecycleCase{"system joining a running scenario hears it at once",
                                    [](EngineSystemsTest& t, Journal& j) {
                                        auto& menu = t.engine->EmplaceScenario<MenuScenario>();
                                        t.Add(menu, "a", 0);
                                        j.push_back("|");
                                        menu.RemoveSystem(*menu.GetSystem<Recorder>());
                                    },
                                    {"a+", "|", "a-"}},
                      LifecycleCase{"leaving scenario removes its systems last-running first",
                                    [](EngineSystemsTest& t, Journal& j) {
                                        auto& e = *t.engine;
                                        auto race = std::make_shared<RaceScenario>();
                                        e.AddScenario(race);
                                        t.Add(*race, "a", 1);
                                        t.Add(*race, "b", 2);
                                        j.push_back("|");
                                        EXPECT_TRUE(e.RemoveScenario<RaceScenario>());
                                        // A second removal finds nothing and says so.
                                        EXPECT_FALSE(e.RemoveScenario<RaceScenario>());
                                        // Gone from the engine: no more hooks and no more updates.
                                        t.Add(*race, "c", 0);
                                        e.Update(0.1f);
                                    },
                                    {"a+", "b+", "|", "b-", "a-"}},
                      LifecycleCase{"remove all systems of a running scenario",
                                    [](EngineSystemsTest& t, Journal&) {
                                        auto& menu = t.engine->EmplaceScenario<MenuScenario>();
                                        t.Add(menu, "a", 1);
                                        t.Add(menu, "b", 2);
                                        // Systems leave in the reverse of their running order, so
                                        // "b" goes before "a". The update that follows adds
                                        // nothing to the journal.
                                        menu.RemoveAllSystems();
                                        t.engine->Update(0.1f);
                                    },
                                    {"a+", "b+", "b-", "a-"}},
                      LifecycleCase{"engine going away removes everything",
                                    [](EngineSystemsTest& t, Journal& j) {
                                        auto& e = *t.engine;
                                        t.Add(e.EmplaceScenario<MenuScenario>(), "m", 0);
                                        t.Add(e.EmplaceScenario<RaceScenario>(), "r", 0);
                                        j.push_back("|");
                                        // Teardown runs backwards across scenarios as well: Race
                                        // was added last and leaves first. The journal belongs to
                                        // the fixture and can still be read.
                                        t.engine.reset();
                                    },
                                    {"m+", "r+", "|", "r-", "m-"}},
                      LifecycleCase{"scenario moved to another engine",
                                    [](EngineSystemsTest& t, Journal& j) {
                                        auto& e = *t.engine;
                                        auto menu = std::make_shared<MenuScenario>();
                                        t.Add(*menu, "a", 0);
                                        e.AddScenario(menu);
                                        // Local to the script, so it is destroyed on return and
                                        // before the journal is compared. The last "a-" comes from
                                        // its end.
                                        Engine other;
                                        fw::testing::LogCapture log;
                                        EXPECT_EQ(other.AddScenario(menu),
                                                  nullptr);  // still in the first
                                        EXPECT_EQ(log.lines().size(), 1u);
                                        // The scenario must leave its first engine before another
                                        // accepts it. This gives the "a-", and joining the other
                                        // engine gives the second "a+".
                                        e.RemoveScenario(*menu);
                                        other.AddScenario(menu);
                                        j.push_back("|");
                                    },
                                    {"a+", "a-", "a+", "|", "a-"}}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so the readable
        // sentence is copied and its other characters replaced.
        std::string name = info.param.name;
        for (char& ch : name) {
            // The cast matters because std::isalnum is undefined for negative values, which a
            // plain char may hold.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(EngineSystemsTest, ChangesDuringAnUpdateTakeEffectSafely) {
    auto& menu = engine->EmplaceScenario<MenuScenario>();
    auto& race = engine->EmplaceScenario<RaceScenario>();
    Recorder& a = Add(menu, "a", 0);
    Add(menu, "b", 1);
    Add(race, "r", 0);
    Add(race, "s", 1);
    journal.clear();

    a.onUpdate = [&] {
        // Index 1 is "b" because the list is in running order and "c" has not been added yet.
        menu.RemoveSystem(*menu.Systems()[1]);           // b: not run this frame
        Add(menu, "c", -5);                              // runs from the next frame, first
        // Race has not had its turn in this frame. Its first system is "r", which therefore never
        // runs, while "s" still does.
        race.RemoveSystem(*race.GetSystem<Recorder>());  // r
        // The changes are made once only, so the second update shows the settled state.
        a.onUpdate = nullptr;
    };
    engine->Update(0.1f);
    // The hooks fire at once, in the middle of the update: "b-", "c+" and "r-" all stand between
    // the runs of "a" and "s". "c" has joined but does not run yet.
    EXPECT_EQ(journal, (Journal{"a", "b-", "c+", "r-", "s"}));

    journal.clear();
    engine->Update(0.1f);
    // With priority -5, "c" now runs ahead of "a".
    EXPECT_EQ(journal, (Journal{"c", "a", "s"}));
}

TEST_F(EngineSystemsTest, SystemCanRemoveItsOwnScenarioMidUpdate) {
    auto& menu = engine->EmplaceScenario<MenuScenario>();
    auto& race = engine->EmplaceScenario<RaceScenario>();
    Recorder& a = Add(menu, "a", 0);
    Add(menu, "b", 1);
    Add(race, "r", 0);
    journal.clear();

    // The running system belongs to the scenario that it removes, so it must stay alive until its
    // own Update has returned.
    a.onUpdate = [&] { engine->RemoveScenario(menu); };
    engine->Update(0.1f);
    // "b" is told to leave without having run, and the update goes on with the next scenario.
    EXPECT_EQ(journal, (Journal{"a", "b-", "a-", "r"}));
    EXPECT_EQ(engine->GetScenario<MenuScenario>(), nullptr);
    EXPECT_EQ(engine->GetScenario("Race"), &race);
}

TEST_F(EngineSystemsTest, ScenariosAreFoundByTypeAndName) {
    EXPECT_EQ(engine->GetScenario<MenuScenario>(), nullptr);
    auto& menu = engine->EmplaceScenario<MenuScenario>();
    Recorder& a = Add(menu, "a", 0);
    EXPECT_EQ(engine->GetScenario<MenuScenario>(), &menu);
    // The lookup also accepts a base class, so asking for Scenario finds the derived MenuScenario.
    EXPECT_EQ(engine->GetScenario<Scenario>(), &menu);
    EXPECT_EQ(engine->GetScenario("Menu"), &menu);
    EXPECT_EQ(engine->GetScenario("Race"), nullptr);
    EXPECT_EQ(menu.GetSystem<Recorder>(), &a);
    EXPECT_EQ(a.GetScenario(), &menu);
    EXPECT_EQ(menu.GetEngine(), engine.get());
}

TEST_F(EngineSystemsTest, SystemInTwoScenariosIsRefused) {
    fw::testing::LogCapture log;
    auto& menu = engine->EmplaceScenario<MenuScenario>();
    auto& race = engine->EmplaceScenario<RaceScenario>();
    auto shared = std::make_shared<Recorder>(journal, "x");
    EXPECT_NE(menu.AddSystem(shared, 0), nullptr);
    // The system already belongs to Menu. The refusal shows as a null result and must not disturb
    // its first registration.
    EXPECT_EQ(race.AddSystem(shared, 0), nullptr);
    EXPECT_EQ(race.AddSystem(nullptr, 0), nullptr);
    journal.clear();
    engine->Update(0.1f);
    EXPECT_EQ(journal, (Journal{"x"}));
    // One line for the shared system and one for the null.
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
}  // namespace fw::ecs
