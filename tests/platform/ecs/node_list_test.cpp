/*
 * Checks that a node list holds just those entities of an engine that have every component its
 * node type names. Adding or removing a component, or an entity joining or leaving, updates the
 * list and raises NodeAdded or NodeRemoved. The fixture turns these signals into entries such as
 * "+bike" and "-bike", so tests can compare their order as well as the members. Other tests change
 * the list during a loop or inside a signal handler, and end the engine while entities live on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ecs/engine.h"

namespace fw::ecs {
namespace {

struct Position {
    float x = 0.0f;
};
struct Velocity {
    float dx = 0.0f;
};
struct Label {
    std::string text;
};

// An entity needs both components to get such a node; with one alone it stays off the list.
struct MoverNode : Node<Position, Velocity> {};
struct LabelNode : Node<Label> {};

// An engine whose mover list records every signal it raises.
class NodeListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Connected before the test body makes any entity, so no signal is missed. The node still
        // gives access to its entity while its removal is being announced.
        movers.NodeAdded().Connect(
            [this](MoverNode& n) { events.push_back("+" + n.GetEntity().Name()); });
        movers.NodeRemoved().Connect(
            [this](MoverNode& n) { events.push_back("-" + n.GetEntity().Name()); });
    }

    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (MoverNode& n : movers) names.push_back(n.GetEntity().Name());
        return names;
    }

    std::vector<std::string> events;
    // Must be declared before movers, whose initializer asks it for the list. It comes after
    // events, so the handlers' target is still there while the engine is destroyed.
    Engine engine;
    NodeList<MoverNode>& movers = engine.GetNodeList<MoverNode>();
};

TEST_F(NodeListTest, MembershipFollowsComponents) {
    auto bike = engine.CreateEntity("bike");
    bike->Add<Position>(Position{2.0f});
    EXPECT_TRUE(movers.Empty());
    EXPECT_TRUE(events.empty());

    bike->Add<Velocity>();
    ASSERT_EQ(movers.Size(), 1u);
    // The same address means the node refers to the entity's own component and holds no copy.
    EXPECT_EQ(&movers.Head()->Get<Position>(), bike->Get<Position>());
    EXPECT_EQ(&movers.Head()->GetEntity(), bike.get());

    bike->Add<Label>();  // a component the node does not use changes nothing
    bike->Remove<Label>();
    EXPECT_EQ(events, (std::vector<std::string>{"+bike"}));

    bike->Remove<Position>();
    EXPECT_TRUE(movers.Empty());
    EXPECT_EQ(movers.Head(), nullptr);
    // Nothing is left to remove, so the result is false and no second "-bike" appears.
    EXPECT_FALSE(bike->Remove<Position>());
    bike->Add<Position>();
    EXPECT_EQ(movers.Size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"+bike", "-bike", "+bike"}));
}

TEST_F(NodeListTest, ReplacingAComponentRebindsTheNode) {
    auto bike = engine.CreateEntity("bike");
    bike->Add<Position>(Position{1.0f});
    bike->Add<Velocity>();
    // Adding a type that is already there replaces it. The node leaves and joins again, so
    // listeners never keep a reference to the old component.
    bike->Add<Position>(Position{9.0f});
    EXPECT_EQ(events, (std::vector<std::string>{"+bike", "-bike", "+bike"}));
    EXPECT_EQ(movers.Head()->Get<Position>().x, 9.0f);
}

TEST_F(NodeListTest, EntitiesJoiningAndLeavingTheEngine) {
    auto outside = std::make_shared<Entity>("outside");
    outside->Add<Position>();
    outside->Add<Velocity>();
    EXPECT_TRUE(movers.Empty());

    // Both components were added before joining, so the engine has to look at what the entity
    // already has.
    engine.AddEntity(outside);
    EXPECT_EQ(Names(), (std::vector<std::string>{"outside"}));
    EXPECT_EQ(engine.GetEntityByName("outside"), outside.get());

    engine.RemoveEntity(*outside);
    EXPECT_TRUE(movers.Empty());
    EXPECT_EQ(outside->GetEngine(), nullptr);
    // Components of an entity outside the engine touch no list.
    outside->Remove<Velocity>();
    outside->Add<Velocity>();
    EXPECT_EQ(events, (std::vector<std::string>{"+outside", "-outside"}));
}

TEST_F(NodeListTest, ListMadeLaterHoldsExistingEntitiesAndListsAreIndependent) {
    auto a = engine.CreateEntity("a");
    a->Add<Label>(Label{"hi"});
    a->Add<Position>();
    a->Add<Velocity>();
    auto& labels = engine.GetNodeList<LabelNode>();
    // Asking again returns the same list and does not build a second one.
    EXPECT_EQ(&engine.GetNodeList<LabelNode>(), &labels);
    ASSERT_EQ(labels.Size(), 1u);
    EXPECT_EQ(labels.Head()->Get<Label>().text, "hi");

    a->Remove<Label>();
    EXPECT_TRUE(labels.Empty());
    EXPECT_EQ(movers.Size(), 1u);

    engine.ReleaseNodeList<LabelNode>();
    a->Add<Label>();
    // After the release this call builds a new list, which must pick up the label that was added
    // while no list existed.
    EXPECT_EQ(engine.GetNodeList<LabelNode>().Size(), 1u);
}

TEST_F(NodeListTest, ChangesWhileIteratingSkipRemovedAndDeferAdded) {
    std::vector<std::shared_ptr<Entity>> bikes;
    for (const char* name : {"a", "b", "c", "d"}) {
        auto e = engine.CreateEntity(name);
        e->Add<Position>();
        e->Add<Velocity>();
        // Keeps the entities alive after the engine has let them go.
        bikes.push_back(e);
    }
    std::vector<std::string> seen;
    for (MoverNode& n : movers) {
        seen.push_back(n.GetEntity().Name());
        if (n.GetEntity().Name() == "a") {
            engine.RemoveEntity(*bikes[2]);           // c: later in the list
            bikes[1]->Remove<Velocity>();             // b: the next one
            auto late = engine.CreateEntity("late");  // joins, but after this loop
            late->Add<Position>();
            late->Add<Velocity>();
        }
        if (n.GetEntity().Name() == "d") {
            // Leaving while being visited: the node still reads its data.
            bikes[3]->Remove<Position>();
            // The component has left the entity, yet the node being visited must keep it alive
            // until the loop moves on.
            n.Get<Position>().x = 5.0f;
            engine.RemoveEntity(n.GetEntity());
        }
    }
    // "b" and "c" were removed during the visit to "a" and are skipped, although "b" was next in
    // line. "late" joined the list but is not reached by this loop.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(movers.Size(), 2u);
    // A fresh loop does see "late".
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "late"}));
}

TEST_F(NodeListTest, SignalHandlerMayChangeTheList) {
    auto a = engine.CreateEntity("a");
    a->Add<Position>();
    // Every mover that shows up is immediately stripped of its velocity again.
    movers.NodeAdded().Connect([](MoverNode& n) { n.GetEntity().Remove<Velocity>(); });
    // The fixture's handler was connected first and notes "+a". The second handler then removes
    // the velocity from inside the same signal, which gives "-a" before this Add returns.
    a->Add<Velocity>();
    EXPECT_TRUE(movers.Empty());
    EXPECT_EQ(events, (std::vector<std::string>{"+a", "-a"}));
    EXPECT_FALSE(a->Has<Velocity>());
}

TEST(NodeList, EngineGoingAwayRaisesNoNodeSignals) {
    // Made without the fixture, as the engine has to end inside the test while the entity is still
    // held.
    int removals = 0;
    auto bike = std::make_shared<Entity>("bike");
    bike->Add<Position>();
    bike->Add<Velocity>();
    {
        Engine engine;
        engine.AddEntity(bike);
        engine.GetNodeList<MoverNode>().NodeRemoved().Connect([&](MoverNode&) { ++removals; });
    }
    EXPECT_EQ(removals, 0);
    // The entity outlives its engine, so its pointer back must have been cleared.
    EXPECT_EQ(bike->GetEngine(), nullptr);
    bike->Remove<Position>();  // no engine to tell any more
}

TEST_F(NodeListTest, EntityInAnotherEngineIsRefused) {
    Engine other;
    auto a = engine.CreateEntity("a");
    EXPECT_FALSE(other.AddEntity(a));
    // Adding it again to its own engine is refused as well, so the count stays at one.
    EXPECT_FALSE(engine.AddEntity(a));
    EXPECT_EQ(a->GetEngine(), &engine);
    EXPECT_EQ(engine.EntityCount(), 1u);
}

}  // namespace
}  // namespace fw::ecs
