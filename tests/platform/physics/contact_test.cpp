// Contact callbacks: enter / stay / exit for collisions and triggers, who receives them, which
// combinations report, layers, and contacts that end because a collider leaves.
#include "physics_fixture.h"

#include "platform/random.h"

#include <cmath>
#include <map>
#include <set>

namespace fw::physics::testing {
namespace {

using Kind = ContactRecorder::Kind;
using engine::Object;

// Lets bodies meet and part and compares the callbacks that arrive with the life a contact must
// have: one enter, stays while it lasts, one exit. Recorders put on the objects keep a log of
// events, which the tests count by kind and by the other collider. Some tests also set the
// recorder's onEvent hook to follow open contacts as they change; a hook that captures locals is
// cleared before they go out of scope. Contacts are expected to open and close during steps, or
// when a collider leaves the world.
class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, ABallLandingOnTheGroundOpensOneContactSeenFromBothSides) {
    BoxCollider* ground = Ground();
    auto* groundLog = Recorder(ground->gameObject());
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    auto* ballLog = Recorder(ball->gameObject());
    // The ball falls 1.5 m in about 0.55 s, or 28 steps, which leaves some 30 of the 60 steps for
    // the stays counted below.
    Steps(60);
    auto* ballCollider = ball->GetComponent<SphereCollider>();
    EXPECT_EQ(ballLog->Count(Kind::CollisionEnter), 1);
    EXPECT_EQ(ballLog->Count(Kind::CollisionExit), 0);
    EXPECT_GT(ballLog->Count(Kind::CollisionStay), 20);
    ASSERT_FALSE(ballLog->events.empty());
    const auto& enter = ballLog->events.front();
    EXPECT_EQ(enter.kind, Kind::CollisionEnter);
    EXPECT_EQ(enter.other, ground);
    EXPECT_EQ(enter.self, ballCollider);
    // The ground has a collider but no Rigidbody, so there is no body to name.
    EXPECT_EQ(enter.otherBody, nullptr);
    EXPECT_GT(enter.contacts, 0);
    // The normal points from the other collider to this one; the relative velocity is the
    // other's minus this one's, just before the hit.
    EXPECT_NEAR(enter.normal.y, 1.0f, 1e-3f);
    // The ball arrives at about 5.4 m/s downwards, and the ground's 0 minus that velocity points
    // up. The limit of 4 leaves room for the step in which the hit falls.
    EXPECT_GT(enter.relativeVelocity.y, 4.0f);

    EXPECT_EQ(groundLog->Count(Kind::CollisionEnter), 1);
    const auto& seen = groundLog->events.front();
    EXPECT_EQ(seen.other, ballCollider);
    EXPECT_EQ(seen.otherBody, ball);
    // The ground's side of the same contact: normal and relative velocity both change sign.
    EXPECT_NEAR(seen.normal.y, -1.0f, 1e-3f);
    EXPECT_LT(seen.relativeVelocity.y, -4.0f);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, ABallOnATenDegreeSlopeRollsDownWithOneOpenContact) {
    const float angle = 10.0f * engine::Mathf::Deg2Rad;
    const float length = 400.0f;
    // The height falls with z, so the ball rolls towards larger z. The highest point is 400 * tan
    // 10 = 70.5, which fits under the terrain's 80.
    auto slope = [&](float, float z) { return (length - z) * std::tan(angle); };
    GameObject* terrain =
        MakeTerrain("Terrain", {0, 0, 0}, MakeTerrainData(51, 201, {100, 80, length}, slope));
    auto* terrainCollider = terrain->GetComponent<TerrainCollider>();
    float z0 = 20.0f;
    // The radius stands at right angles to the slope, so straight up the centre is 0.5 / cos 10 =
    // 0.508 above it. The extra 5 mm keep the ball from starting inside the ground.
    Rigidbody* ball = Ball("Ball", {50, slope(0, z0) + 0.5f / std::cos(angle) + 0.005f, z0});
    auto* log = Recorder(ball->gameObject());
    int enterCount = 0, groundedSteps = 0;
    int open = 0;
    log->onEvent = [&](const ContactRecorder::Event& e) {
        if (e.kind == Kind::CollisionEnter) ++open, ++enterCount;
        if (e.kind == Kind::CollisionExit) --open;
    };
    const int steps = 150;
    // Stepped one at a time so that open can be read after each step; one long run would hide a
    // contact that closed and opened again.
    for (int i = 0; i < steps; ++i) {
        Steps(1);
        if (open > 0) ++groundedSteps;
    }
    // The samples lie 2 m apart and the ball rolls about 5.5 m, so it crosses from one cell to the
    // next. None of these edges may end the contact or open a second one.
    EXPECT_EQ(enterCount, 1);
    EXPECT_EQ(log->Count(Kind::CollisionExit), 0);
    EXPECT_EQ(log->Count(Kind::CollisionEnter, terrainCollider), 1);
    // One step may pass without contact, because the ball starts just above the surface.
    EXPECT_GE(groundedSteps, steps - 1);
    // Rolling without slipping: a = 5/7 g sin(angle) down the slope.
    float t = steps * 0.02f;
    Vector3 v = ball->velocity();
    // A solid ball's inertia of 2/5 m r^2 takes part of the pull, which leaves 1 / (1 + 2/5) = 5/7
    // of it. After 3 s that gives about 3.65 m/s.
    float expected = 5.0f / 7.0f * 9.81f * std::sin(angle) * t;
    EXPECT_NEAR(engine::Vec3::Magnitude(v), expected, expected * 0.05f);
    EXPECT_GT(v.z, 0.0f);
    // The velocity must run along the slope, so the ratio of its parts is the slope's own
    // gradient.
    EXPECT_NEAR(v.y / v.z, -std::tan(angle), 0.02f);
    EXPECT_NEAR(v.x, 0.0f, 0.01f);
    // Without slipping the rim moves as fast as the centre, so the angular speed times the radius
    // of 0.5 equals the speed.
    EXPECT_NEAR(engine::Vec3::Magnitude(ball->angularVelocity()) * 0.5f, engine::Vec3::Magnitude(v),
                engine::Vec3::Magnitude(v) * 0.05f);
    log->onEvent = nullptr;  // the counters above go out of scope
}

TEST_F(ContactTest, LeavingOneOfTwoTouchedCollidersKeepsTheOtherContactOpen) {
    // Two slabs meet under the ball; it rolls from the seam onto the second one.
    BoxCollider* first = StaticBox("Terrain", {-5, -0.5f, 0}, {10, 1, 4});
    BoxCollider* second = StaticBox("Ramp", {5, -0.5f, 0}, {10, 1, 4});
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
    auto* log = Recorder(ball->gameObject());
    std::map<Collider*, int> open;
    // Starts above any real count, so that the first step already replaces it.
    int minimumOpen = 99, steps = 0;
    log->onEvent = [&](const ContactRecorder::Event& e) {
        if (e.kind == Kind::CollisionEnter) ++open[e.other];
        if (e.kind == Kind::CollisionExit) --open[e.other];
    };
    Steps(3);
    EXPECT_EQ(open[first], 1);
    EXPECT_EQ(open[second], 1);
    ball->SetVelocity({2, 0, 0});
    for (; steps < 60; ++steps) {
        Steps(1);
        // Both colliders are added up after each step. The sum may drop from 2 to 1 when the first
        // slab is left behind, but a 0 would mean the ball lost its ground at the seam.
        minimumOpen = std::min(minimumOpen, open[first] + open[second]);
    }
    EXPECT_EQ(log->Count(Kind::CollisionEnter, first), 1);
    EXPECT_EQ(log->Count(Kind::CollisionExit, first), 1);
    EXPECT_EQ(log->Count(Kind::CollisionEnter, second), 1);
    EXPECT_EQ(log->Count(Kind::CollisionExit, second), 0);
    EXPECT_EQ(open[second], 1);
    EXPECT_EQ(minimumOpen, 1);  // grounded the whole way
    log->onEvent = nullptr;
}

// Checks, per collider pair, that callbacks run closed -> enter -> stay* -> exit -> closed.
class StrictRecorder : public ContactRecorder {
public:
    // Whether a pair is open now. Pairs stay in the map after they close, so its size is not the
    // number of open contacts.
    std::map<std::pair<Collider*, Collider*>, bool> open;
    int violations = 0, enters = 0, exits = 0;
    StrictRecorder() {
        // The check runs as each event arrives, because only the order tells a proper sequence
        // from a broken one with the same totals.
        onEvent = [this](const Event& e) {
            bool trigger = e.kind == Kind::TriggerEnter || e.kind == Kind::TriggerStay ||
                           e.kind == Kind::TriggerExit;
            // Trigger callbacks name only the other collider.
            auto key = std::make_pair(trigger ? nullptr : e.self, e.other);
            // A pair seen for the first time is created as false, that is closed, so a stay or an
            // exit without an enter counts as a violation.
            bool& isOpen = open[key];
            bool enter = e.kind == Kind::CollisionEnter || e.kind == Kind::TriggerEnter;
            bool exit = e.kind == Kind::CollisionExit || e.kind == Kind::TriggerExit;
            if (enter) {
                // The state is updated even after a violation, so one wrong callback does not make
                // the correct ones after it count as well.
                violations += isOpen ? 1 : 0;
                isOpen = true;
                ++enters;
            } else if (exit) {
                violations += isOpen ? 0 : 1;
                isOpen = false;
                ++exits;
            } else {
                // What is left are the two stay kinds, which are allowed only while the pair is
                // open.
                violations += isOpen ? 0 : 1;
            }
        };
    }
    int openCount() const {
        int n = 0;
        for (auto& [key, isOpen] : open) n += isOpen ? 1 : 0;
        return n;
    }
};

TEST_F(ContactTest, EntersAndExitsPairUpOverALongRandomRollingRun) {
    // The whole run hangs on this seed. Adding, removing or moving a single draw gives every later
    // step different values.
    engine::Random::InitState(12345);
    // Heights lie between 1 and 3, and the terrain is placed 3 m down, so its surface runs between
    // -2 and 0.
    auto bumps = [](float x, float z) { return 2.0f + std::sin(x * 0.3f) * std::cos(z * 0.25f); };
    GameObject* terrain =
        MakeTerrain("Terrain", {-40, -3, -40}, MakeTerrainData(41, 41, {80, 10, 80}, bumps));
    std::vector<StrictRecorder*> recorders{Recorder<StrictRecorder>(terrain)};
    std::vector<GameObject*> obstacles;
    // Every third box is a trigger, 8 of the 24. The boxes reach from -1.5 to 2.5, through the
    // terrain's surface, so the balls cannot roll underneath or over them easily.
    for (int i = 0; i < 24; ++i) {
        Vector3 p{engine::Random::Range(-10.0f, 10.0f), 0.5f, engine::Random::Range(-10.0f, 10.0f)};
        BoxCollider* box = StaticBox(i % 3 == 0 ? "Coin" : "Tree", p, {1.0f, 4.0f, 1.0f});
        box->SetIsTrigger(i % 3 == 0);
        obstacles.push_back(box->gameObject());
        recorders.push_back(Recorder<StrictRecorder>(box->gameObject()));
    }
    GameObject* sweeper = Object("Sweeper", {0, 1.0f, 0});
    sweeper->AddComponent<BoxCollider>()->SetSize({6, 1, 0.5f});
    // Kinematic, because the loop places it by its transform; it must still report contacts with
    // the balls and the triggers.
    sweeper->AddComponent<Rigidbody>()->SetIsKinematic(true);
    recorders.push_back(Recorder<StrictRecorder>(sweeper));
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 3; ++i) {
        balls.push_back(Ball("Ball" + std::to_string(i), {static_cast<float>(i * 3 - 3), 4.0f, 0}));
        recorders.push_back(Recorder<StrictRecorder>(balls.back()->gameObject()));
    }
    // Layer 8 is where the random changes below put a ball, which then passes through everything
    // that is on layer 0.
    Physics::IgnoreLayerCollision(8, 0);

    std::vector<Vector3> targets(balls.size(), Vector3(0.0f));
    for (int step = 0; step < 2000; ++step) {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            Rigidbody* ball = balls[i];
            Vector3 p = ball->transform()->position();
            // Each ball rides towards a random point, a new one now and then.
            if (step % 60 == static_cast<int>(i) * 20)
                targets[i] = {engine::Random::Range(-12.0f, 12.0f), 0,
                              engine::Random::Range(-12.0f, 12.0f)};
            Vector3 towards =
                engine::Vec3::Normalized(Vector3(targets[i].x - p.x, 0, targets[i].z - p.z));
            ball->AddForce(towards * 25.0f);
            // A ball that has fallen through the terrain is brought back above it; otherwise it
            // would take no further part in the run.
            if (p.y < -20.0f) ball->transform()->SetPosition({0, 6, 0});
        }
        float a = step * 0.01f;
        sweeper->transform()->SetPositionAndRotation(
            {std::sin(a) * 12.0f, 1.0f, std::cos(a * 0.7f) * 12.0f},
            engine::Quat::Euler(0, step * 2.0f, 0));
        // The upper end is left out, as the index draws into 24 boxes show too. Five of 40 values
        // change something, so about one step in eight does, or some 250 over the run.
        switch (engine::Random::Range(0, 40)) {
            case 0: {  // a collider switched off or on
                auto* c = obstacles[engine::Random::Range(0, 24)]->GetComponent<BoxCollider>();
                c->SetEnabled(!c->enabled());
                break;
            }
            case 1: {  // an object deactivated or activated
                GameObject* go = obstacles[engine::Random::Range(0, 24)];
                go->SetActive(!go->activeSelf());
                break;
            }
            case 2: {  // a ball on a layer that ignores the terrain and the boxes, or back
                Rigidbody* ball = balls[engine::Random::Range(0, 3)];
                ball->gameObject()->SetLayer(ball->gameObject()->layer() == 8 ? 0 : 8);
                break;
            }
            case 3: {  // a box turns into a trigger or back
                auto* c = obstacles[engine::Random::Range(0, 24)]->GetComponent<BoxCollider>();
                // An open contact changes its kind here, so it has to end as a collision and begin
                // as a trigger. Since the two have different keys in StrictRecorder, a missing
                // exit would leave an open entry behind.
                c->SetIsTrigger(!c->isTrigger());
                break;
            }
            case 4: {  // a ball stops being simulated, or starts again
                Rigidbody* ball = balls[engine::Random::Range(0, 3)];
                // A kinematic ball no longer collides with static or kinematic things, so those
                // contacts must end although nothing has moved apart.
                ball->SetIsKinematic(!ball->isKinematic());
                break;
            }
            default:
                break;
        }
        Steps(1);
    }
    int enters = 0;
    for (auto* r : recorders) {
        EXPECT_EQ(r->violations, 0) << r->gameObject()->name();
        enters += r->enters;
    }
    // Guards against a run in which nothing met and the checks above held for want of events.
    EXPECT_GT(enters, 60);  // the run really touched things
    // Everything switched off: every open contact ends with its exit.
    for (GameObject* go : obstacles) go->SetActive(true);
    for (Rigidbody* ball : balls) ball->gameObject()->SetLayer(0);
    // Lets the objects just brought back open their contacts, so that the switching off below has
    // something to close.
    Steps(1);
    for (auto* r : recorders)
        if (auto* c = r->GetComponent<Collider>()) c->SetEnabled(false);
    // There is no step before this count: switching a collider off ends its contacts at once,
    // exits included.
    EXPECT_EQ(World().openContactCount(), 0u);
    for (auto* r : recorders) {
        EXPECT_EQ(r->violations, 0) << r->gameObject()->name();
        EXPECT_EQ(r->openCount(), 0) << r->gameObject()->name();
        EXPECT_EQ(r->enters, r->exits) << r->gameObject()->name();
    }
}

TEST_F(ContactTest, ATriggerReportsOneEnterPerEntry) {
    BoxCollider* zone = StaticBox("FinishZone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneLog = Recorder(zone->gameObject());
    Rigidbody* ball = Ball("Ball", {-3, 0, 0}, 0.5f, false);
    auto* ballLog = Recorder(ball->gameObject());
    ball->SetVelocity({5, 0, 0});
    // At 5 m/s the 60 steps carry the ball 6 m, from -3 to 3. It touches the zone only between
    // -1.5 and 1.5, so it is well clear at both ends.
    Steps(60);  // through and out on the other side
    ball->SetVelocity({-5, 0, 0});
    Steps(60);  // and back through
    EXPECT_EQ(ballLog->Count(Kind::TriggerEnter, zone), 2);
    EXPECT_EQ(ballLog->Count(Kind::TriggerExit, zone), 2);
    EXPECT_GT(ballLog->Count(Kind::TriggerStay, zone), 4);
    EXPECT_EQ(zoneLog->Count(Kind::TriggerEnter), 2);
    EXPECT_EQ(zoneLog->Count(Kind::TriggerExit), 2);
    EXPECT_EQ(ballLog->Count(Kind::CollisionEnter), 0);  // a trigger does not stop the ball
    EXPECT_NEAR(ball->velocity().x, -5.0f, 1e-4f);
    // The order is enter, stays, exit, each time.
    std::vector<Kind> kinds;
    // Runs of the same kind are folded into one entry, so the number of stays does not matter and
    // two passes leave six entries.
    for (auto& e : ballLog->events)
        if (kinds.empty() || kinds.back() != e.kind) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::TriggerEnter, Kind::TriggerStay, Kind::TriggerExit,
                                        Kind::TriggerEnter, Kind::TriggerStay, Kind::TriggerExit}));
}

TEST_F(ContactTest, WhichCombinationsReportFollowsTheUsualRules) {
    // The table and make read these as what stands behind a collider: no Rigidbody, a kinematic
    // one or a dynamic one.
    enum Body { S, K, D };  // static collider, kinematic body, dynamic body
    struct Case {
        Body a;
        bool aTrigger;
        Body b;
        bool bTrigger;
        bool reports;
    };
    const Case cases[] = {
        // Collisions need a dynamic body.
        {S, false, S, false, false},
        {S, false, K, false, false},
        {K, false, K, false, false},
        {S, false, D, false, true},
        {K, false, D, false, true},
        {D, false, D, false, true},
        // Triggers need a rigidbody on either side, kinematic will do.
        {S, true, S, false, false},
        {S, true, S, true, false},
        {S, true, K, false, true},
        {S, true, D, false, true},
        {K, true, S, false, true},
        {K, true, K, false, true},
        {K, true, K, true, true},
        {D, true, S, false, true},
        {D, true, D, true, true},
        {S, true, K, true, true},
    };
    const char* names[] = {"static", "kinematic", "dynamic"};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << names[c.a] << (c.aTrigger ? " trigger" : "") << " vs "
                                          << names[c.b] << (c.bTrigger ? " trigger" : ""));
        auto make = [&](const char* name, Body kind, bool trigger, float x) {
            GameObject* go = Object(name, {x, 5, 0});
            go->AddComponent<SphereCollider>()->SetIsTrigger(trigger);
            if (kind != S) {
                auto* rb = go->AddComponent<Rigidbody>();
                // Without gravity the pair does not fall away; only the overlap itself can set the
                // contact off.
                rb->SetUseGravity(false);
                rb->SetIsKinematic(kind == K);
            }
            return Recorder(go);
        };
        ContactRecorder* a = make("A", c.a, c.aTrigger, 0.0f);
        ContactRecorder* b = make("B", c.b, c.bTrigger, 0.8f);  // overlapping by 0.2 m
        Steps(2);
        // One trigger is enough to make the contact a trigger contact for both sides.
        bool trigger = c.aTrigger || c.bTrigger;
        int aEnters = a->Count(trigger ? Kind::TriggerEnter : Kind::CollisionEnter);
        int bEnters = b->Count(trigger ? Kind::TriggerEnter : Kind::CollisionEnter);
        EXPECT_EQ(aEnters, c.reports ? 1 : 0);
        EXPECT_EQ(bEnters, c.reports ? 1 : 0);
        // The other family of callbacks must stay silent even for the pairs that report.
        EXPECT_EQ(a->Count(trigger ? Kind::CollisionEnter : Kind::TriggerEnter), 0);
        Object::Destroy(a->gameObject());
        Object::Destroy(b->gameObject());
        Steps(1);
    }
}

TEST_F(ContactTest, IgnoredLayerPairsNeitherCollideNorTrigger) {
    Physics::IgnoreLayerCollision(8, 9);
    // The rule was set as 8 and 9 and is asked for as 9 and 8: the order of the layers does not
    // matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 10));
    BoxCollider* ignoredFloor = StaticBox("Ignored", {0, -0.5f, 0}, {4, 1, 4});
    ignoredFloor->gameObject()->SetLayer(9);
    BoxCollider* ignoredZone = StaticBox("IgnoredZone", {0, 2, 0}, {4, 1, 4});
    ignoredZone->SetIsTrigger(true);
    ignoredZone->gameObject()->SetLayer(9);
    BoxCollider* otherFloor = StaticBox("Other", {10, -0.5f, 0}, {4, 1, 4});
    otherFloor->gameObject()->SetLayer(10);
    Rigidbody* through = Ball("Through", {0, 4, 0});
    Rigidbody* stops = Ball("Stops", {10, 4, 0});
    through->gameObject()->SetLayer(8);
    stops->gameObject()->SetLayer(8);
    auto* throughLog = Recorder(through->gameObject());
    auto* stopsLog = Recorder(stops->gameObject());
    // In 1.6 s an unhindered ball falls about 12.5 m, from 4 to below -8, so the limit of -5 shows
    // that neither the zone nor the floor slowed it.
    Steps(80);
    EXPECT_TRUE(throughLog->events.empty());
    EXPECT_LT(through->transform()->position().y, -5.0f);
    EXPECT_EQ(stopsLog->Count(Kind::CollisionEnter, otherFloor), 1);
    EXPECT_NEAR(stops->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, ALayerChangedMidRunTakesEffectAtTheNextStep) {
    Physics::IgnoreLayerCollision(8, 9);
    // The pair starts out as ball 10 on ground 9, which may collide. The ignored pair 8 and 9 is
    // then reached once by changing the ball and once by changing the ground.
    for (bool moveBall : {true, false}) {
        SCOPED_TRACE(moveBall ? "the ball's layer" : "the ground's layer");
        BoxCollider* ground = StaticBox("Ground", {0, -0.5f, 0}, {4, 1, 4});
        ground->gameObject()->SetLayer(9);
        Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
        ball->gameObject()->SetLayer(10);
        auto* log = Recorder(ball->gameObject());
        Steps(10);
        EXPECT_EQ(log->Count(Kind::CollisionEnter, ground), 1);
        EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
        (moveBall ? ball->gameObject() : ground->gameObject())->SetLayer(moveBall ? 8 : 10);
        if (!moveBall) ball->gameObject()->SetLayer(8);  // 8 meets 10: still colliding
        // Both layers may have changed before this one step. Only the pair they end up as counts,
        // so with 8 on 10 the contact has to stay open without an exit.
        Steps(1);
        if (moveBall) {
            EXPECT_EQ(log->Count(Kind::CollisionExit, ground), 1);
            // A fall of 0.6 s covers about 1.8 m, which takes the ball from 0.5 to below -1.
            Steps(30);
            EXPECT_LT(ball->transform()->position().y, -1.0f);
        } else {
            EXPECT_EQ(log->Count(Kind::CollisionExit, ground), 0);
            // Now the ground's own change makes the ignored pair, while the ball beside it stays
            // as it is.
            ground->gameObject()->SetLayer(9);
            Steps(1);
            EXPECT_EQ(log->Count(Kind::CollisionExit, ground), 1);
        }
        Object::Destroy(ground->gameObject());
        Object::Destroy(ball->gameObject());
        Steps(1);
    }
}

TEST_F(ContactTest, AColliderThatLeavesTheWorldEndsItsContactsWithExits) {
    struct Case {
        const char* what;
        std::function<void(BoxCollider*)> leave;
        // Rows that destroy the collider or its object have none, since the pointer they were
        // given must not be used again.
        std::function<void(BoxCollider*)> comeBack;  // null: gone for good
    };
    const Case cases[] = {
        {"collider disabled", [](BoxCollider* c) { c->SetEnabled(false); },
         [](BoxCollider* c) { c->SetEnabled(true); }},
        {"object deactivated", [](BoxCollider* c) { c->gameObject()->SetActive(false); },
         [](BoxCollider* c) { c->gameObject()->SetActive(true); }},
        {"parent deactivated",
         [](BoxCollider* c) { c->transform()->parent()->gameObject()->SetActive(false); },
         [](BoxCollider* c) { c->transform()->parent()->gameObject()->SetActive(true); }},
        {"object destroyed", [](BoxCollider* c) { Object::Destroy(c->gameObject()); }, nullptr},
        {"collider destroyed", [](BoxCollider* c) { Object::Destroy(c); }, nullptr},
        {"parent destroyed",
         [](BoxCollider* c) { Object::Destroy(c->transform()->parent()->gameObject()); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* holder = Object("Holder", {0, 0, 0});
        // One row destroys the holder itself. The reference shows whether it is still there, so
        // that it is not destroyed a second time at the end.
        engine::Ref<GameObject> holderRef(holder);
        GameObject* floor = Object("Floor", {0, -0.5f, 0}, holder);
        auto* box = floor->AddComponent<BoxCollider>();
        box->SetSize({4, 1, 4});
        Rigidbody* ball = Ball("Ball", {0, 0.5f, 0});
        auto* log = Recorder(ball->gameObject());
        Steps(5);
        // Counted by name instead of by pointer, because in some rows the collider is gone by the
        // time the exit is looked up.
        ASSERT_EQ(log->Count(Kind::CollisionEnter, "Floor"), 1);
        c.leave(box);
        Steps(1);
        EXPECT_EQ(log->Count(Kind::CollisionExit, "Floor"), 1);
        EXPECT_EQ(World().openContactCount(), 0u);
        if (c.comeBack) {
            // With the floor gone the ball has begun to fall, so it is put back at rest on the
            // floor's top before the floor returns.
            ball->transform()->SetPosition({0, 0.5f, 0});
            ball->SetVelocity({0, 0, 0});
            c.comeBack(box);
            Steps(2);
            // Coming back opens a new contact: a second enter, while the exits stay at the one
            // from leaving.
            EXPECT_EQ(log->Count(Kind::CollisionEnter, "Floor"), 2);
            EXPECT_EQ(log->Count(Kind::CollisionExit, "Floor"), 1);
        }
        if (holderRef) Object::Destroy(holder);
        Object::Destroy(ball->gameObject());
        Steps(1);
    }
}

// Hears only the end of its contacts.
class ExitListener : public engine::Behaviour {
public:
    int exits = 0;
    void OnCollisionExit(const Collision&) override { ++exits; }
};

// Enables another behaviour when its second contact opens.
class Waker : public engine::Behaviour {
public:
    // Not owned, and null means there is nothing to wake.
    engine::Behaviour* wake = nullptr;
    int enters = 0;
    void OnCollisionEnter(const Collision&) override {
        // Matches exactly the second enter, so the first contact goes by without anyone being
        // woken.
        if (++enters == 2 && wake) wake->SetEnabled(true);
    }
};

// Contacts nobody would hear are not delivered at all; that must not lose the callbacks a
// behaviour does have, nor those of a listener that the first side's callback wakes on the
// second side, where nothing listened before.
TEST_F(ContactTest, EveryCallbackAListenerHasArrivesEvenWhenItWakesDuringTheContact) {
    BoxCollider* ground = Ground();  // first, so its side of the contact is told first
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    auto* exitOnly = ball->gameObject()->AddComponent<ExitListener>();
    auto* late = Recorder(ball->gameObject());
    // During the first contact nothing on the ball listens for enter or stay; only the exit has a
    // listener.
    late->SetEnabled(false);
    ground->gameObject()->AddComponent<Waker>()->wake = late;
    Steps(60);
    EXPECT_TRUE(late->events.empty());
    EXPECT_EQ(exitOnly->exits, 0);
    // Ends the first contact. Its enter had no listener on the ball, yet the exit must still be
    // delivered.
    ground->SetEnabled(false);
    Steps(1);
    EXPECT_EQ(exitOnly->exits, 1) << "its only callback, after the many stays it left out";

    ball->transform()->SetPosition({0, 0.5f, 0});
    ball->SetVelocity({0, 0, 0});
    // Opens the second contact. The ground's side hears it first and switches the recorder on, and
    // the ball's side, told next, must find it listening.
    ground->SetEnabled(true);
    Steps(30);
    EXPECT_EQ(late->Count(Kind::CollisionEnter), 1) << "woken by the ground's side of the enter";
    EXPECT_GT(late->Count(Kind::CollisionStay), 10);
}

TEST_F(ContactTest, CallbacksReachTheCollidersObjectAndItsRigidbodysObjectOnly) {
    Ground();
    GameObject* body = Object("Body", {0, 1, 0});
    GameObject* part = Object("Part", {0, 1, 0}, body);
    part->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* sibling = Object("Sibling", {0, 1, 0}, body);
    // The only Rigidbody sits on the parent, so the part's sphere belongs to it; the sibling has
    // neither a collider nor a body.
    body->AddComponent<Rigidbody>();
    auto* onBody = Recorder(body);
    auto* onPart = Recorder(part);
    auto* disabled = Recorder(part);
    // A second recorder beside an active one on the same object shows that being switched off
    // counts for each behaviour by itself.
    disabled->SetEnabled(false);
    auto* onSibling = Recorder(sibling);
    Steps(40);
    EXPECT_EQ(onBody->Count(Kind::CollisionEnter), 1);
    EXPECT_EQ(onPart->Count(Kind::CollisionEnter), 1);
    EXPECT_TRUE(disabled->events.empty());
    EXPECT_TRUE(onSibling->events.empty());
    // The body's own recorder is told which collider was hit, and that one sits on the child.
    EXPECT_EQ(onBody->events.front().self, part->GetComponent<SphereCollider>());
}

TEST_F(ContactTest, EachColliderOfABodyReportsItsOwnContactsAndLayer) {
    Physics::IgnoreLayerCollision(8, 9);
    BoxCollider* padLeft = StaticBox("PadLeft", {-2, -0.5f, 0}, {2, 1, 2});
    BoxCollider* padRight = StaticBox("PadRight", {2, -0.5f, 0}, {2, 1, 2});
    padRight->gameObject()->SetLayer(9);
    GameObject* body = Object("Body", {0, 1, 0});
    GameObject* left = Object("Left", {-2, 1, 0}, body);
    auto* leftBox = left->AddComponent<BoxCollider>();
    GameObject* right = Object("Right", {2, 1, 0}, body);
    auto* rightBox = right->AddComponent<BoxCollider>();
    auto* rb = body->AddComponent<Rigidbody>();
    // Keeps the body level when only the left pad still carries it; free to turn, it would tip
    // over to the right.
    rb->SetConstraints(kFreezeRotation);
    auto* log = Recorder(body);
    Steps(40);
    EXPECT_EQ(log->Count(Kind::CollisionEnter, padLeft), 1);
    EXPECT_EQ(log->Count(Kind::CollisionEnter, padRight), 1);
    // The totals above do not show which box met which pad, so each event is checked for its own
    // side.
    for (auto& e : log->events) {
        if (e.other == padLeft) {
            EXPECT_EQ(e.self, leftBox);
        }
        if (e.other == padRight) {
            EXPECT_EQ(e.self, rightBox);
        }
    }
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02f);
    // The right part on a layer that ignores its pad: the body now rests on the left pad only
    // and slides off it sideways freely, while the right part passes through.
    log->Clear();
    // Only the child's layer changes. Contacts are judged by the layer of the collider's own
    // object, so the left box and its pad go on as before.
    right->SetLayer(8);
    Steps(1);
    EXPECT_EQ(log->Count(Kind::CollisionExit, padRight), 1);
    EXPECT_EQ(log->Count(Kind::CollisionExit, padLeft), 0);
    Steps(20);
    EXPECT_EQ(log->Count(Kind::CollisionEnter, padRight), 0);
    EXPECT_NEAR(body->transform()->position().y, 0.5f, 0.02f);
}

TEST_F(ContactTest, ATriggerOnAKinematicBodyTravelsWithIt) {
    BoxCollider* tree = StaticBox("Tree", {10, 1, 0}, {1, 2, 1});
    GameObject* rival = Object("Rival", {0, 1, 0});
    // The sensor has no body of its own and travels with its parent's, which is why the recorder
    // on the parent hears its triggers.
    GameObject* sensor = Object("Sensor", {0.5f, 1, 0}, rival);
    auto* trigger = sensor->AddComponent<BoxCollider>();
    trigger->SetIsTrigger(true);
    rival->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* log = Recorder(rival);
    for (int i = 0; i < 100; ++i) {
        // 100 steps of 0.2 m move it 20 m, past the tree at 10, so it both enters and leaves.
        rival->transform()->Translate({0.2f, 0, 0}, engine::Space::World);
        Steps(1);
    }
    EXPECT_EQ(log->Count(Kind::TriggerEnter, tree), 1);
    EXPECT_EQ(log->Count(Kind::TriggerExit, tree), 1);
    // Inside for about (1 + 1) m / 0.2 m per step.
    EXPECT_NEAR(log->Count(Kind::TriggerStay, tree), 9, 2);
}

}  // namespace
}  // namespace fw::physics::testing
