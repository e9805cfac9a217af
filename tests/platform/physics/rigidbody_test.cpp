// Rigid-body motion: gravity, drag, the four force modes, kinematic bodies and their switch,
// teleports, interpolation, and refused input.
#include "physics_fixture.h"

#include "platform/time.h"
#include "testkit/vector_matchers.h"

#include <cmath>

namespace fw::physics::testing {
namespace {

using engine::Vec3::Magnitude;

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FreeFallReachesGTimesTAfterOneSecond) {
    Rigidbody* rb = Ball("Ball", {0, 100, 0});
    Steps(50);  // 1 s at 0.02 s
    EXPECT_NEAR(Magnitude(rb->velocity()), 9.81f, 9.81f * 0.01f);
    EXPECT_LT(rb->transform()->position().y, 100.0f - 4.8f);  // about g t^2 / 2 below
    // The world's gravity may change at any time (the game sets 50 down at a finish).
    Physics::SetGravity({0, -50, 0});
    float before = rb->velocity().y;
    Steps(10);
    EXPECT_NEAR(rb->velocity().y - before, -50.0f * 0.2f, 0.01f);
}

TEST_F(RigidbodyTest, BodyWithoutGravityKeepsItsVelocity) {
    Rigidbody* rb = Ball("Ball", {0, 10, 0}, 0.5f, false);
    rb->SetVelocity({3, 0, 0});
    Steps(25);
    EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-5f);
    EXPECT_NEAR(rb->transform()->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().y, 10.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DragScalesVelocityEachStepByTheFormula) {
    struct Case {
        float drag, step;
    };
    for (Case c : {Case{5, 0.02f}, Case{0.5f, 0.02f}, Case{5, 0.01f}, Case{80, 0.02f}}) {
        SCOPED_TRACE(::testing::Message() << "drag " << c.drag << " step " << c.step);
        engine::Time::SetFixedDeltaTime(c.step);
        face->SetFrameTime(c.step);
        Rigidbody* rb = Ball("Ball", {0, 10, 0}, 0.5f, false);
        rb->SetDrag(c.drag);
        rb->SetAngularDrag(c.drag);
        rb->SetVelocity({10, 0, 0});
        rb->SetAngularVelocity({0, 4, 0});
        Steps(1);  // the body enters the world and takes one step
        const int n = 12;
        Steps(n);
        float keep = std::pow(std::max(0.0f, 1.0f - c.drag * c.step), static_cast<float>(n + 1));
        EXPECT_NEAR(rb->velocity().x, 10.0f * keep, 1e-3f);
        EXPECT_NEAR(rb->angularVelocity().y, 4.0f * keep, 1e-3f);
        engine::Object::Destroy(rb->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, ForceModesScaleWithMassAndStep) {
    struct Case {
        ForceMode mode;
        float mass, step;
        float expected;  // velocity change from 10 units along x in one step
    };
    const Case cases[] = {
        {ForceMode::Force, 1, 0.02f, 0.2f},           {ForceMode::Force, 4, 0.02f, 0.05f},
        {ForceMode::Force, 4, 0.01f, 0.025f},         {ForceMode::Acceleration, 4, 0.02f, 0.2f},
        {ForceMode::Acceleration, 1, 0.01f, 0.1f},    {ForceMode::Impulse, 1, 0.02f, 10.0f},
        {ForceMode::Impulse, 4, 0.01f, 2.5f},         {ForceMode::VelocityChange, 4, 0.02f, 10.0f},
        {ForceMode::VelocityChange, 1, 0.01f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " mass "
                                          << c.mass << " step " << c.step);
        engine::Time::SetFixedDeltaTime(c.step);
        face->SetFrameTime(c.step);
        Rigidbody* rb = Ball("Ball", {0, 10, 0}, 0.5f, false);
        rb->SetMass(c.mass);
        rb->SetAngularDrag(0.0f);
        rb->SetMaxAngularVelocity(1000.0f);
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        // A force added before the step does not show until the step has run.
        EXPECT_FLOAT_EQ(rb->velocity().x, 0.0f);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, c.expected * 1e-4f);
        Steps(1);  // and only once
        EXPECT_NEAR(rb->velocity().x, c.expected, c.expected * 1e-4f);

        // Torque: the same scaling through the inertia (a solid ball: 0.4 m r^2).
        rb->SetAngularVelocity({0, 0, 0});
        Steps(1);
        rb->AddTorque({0, 10, 0}, c.mode);
        Steps(1);
        float inertia = 0.4f * c.mass * 0.25f;
        float expected = c.expected * c.mass / inertia;  // per unit mass above, per inertia here
        if (c.mode == ForceMode::Acceleration || c.mode == ForceMode::VelocityChange)
            expected = c.expected;
        EXPECT_NEAR(rb->angularVelocity().y, expected, expected * 1e-3f);
        engine::Object::Destroy(rb->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, ForceAtTheCentreOfMassDoesNotTurnTheBody) {
    // Two spheres of different size: the centre of mass lies towards the big one.
    GameObject* go = Object("Dumbbell", {0, 10, 0});
    GameObject* left = Object("Big", {-1, 10, 0}, go);
    left->AddComponent<SphereCollider>()->SetRadius(1.0f);
    GameObject* right = Object("Small", {1, 10, 0}, go);
    right->AddComponent<SphereCollider>()->SetRadius(0.5f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    Steps(1);
    // Volumes 8 : 1, so the centre is at x = (-8 + 1) / 9.
    EXPECT_NEAR(rb->worldCenterOfMass().x, -7.0f / 9.0f, 1e-3f);
    rb->AddForceAtPosition({0, 0, 10}, rb->worldCenterOfMass());
    Steps(5);
    EXPECT_NEAR(Magnitude(rb->angularVelocity()), 0.0f, 1e-4f);
    rb->AddForceAtPosition({0, 0, 10}, {1, 10, 0});
    Steps(1);
    EXPECT_LT(rb->angularVelocity().y, -1e-3f);  // pushed forward on the right: turns left
}

class PushEveryFixedUpdate : public engine::Behaviour {
public:
    Rigidbody* body = nullptr;
    void FixedUpdate() override { body->AddForce({0, 0, 5}, ForceMode::Acceleration); }
};

TEST_F(RigidbodyTest, ForceAddedInFixedUpdateActsInThatStep) {
    Rigidbody* rb = Ball("Ball", {0, 10, 0}, 0.5f, false);
    Steps(1);
    rb->gameObject()->AddComponent<PushEveryFixedUpdate>()->body = rb;
    Steps(1);  // Start, FixedUpdate, step
    EXPECT_NEAR(rb->velocity().z, 5.0f * 0.02f, 1e-5f);
    Steps(9);
    EXPECT_NEAR(rb->velocity().z, 5.0f * 0.2f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicSwitchStopsTheSimulationAndBack) {
    Rigidbody* rb = Ball("Ball", {0, 100, 0});
    Steps(20);
    EXPECT_LT(rb->velocity().y, -3.0f);
    rb->SetIsKinematic(true);
    Steps(1);
    Vector3 held = rb->transform()->position();
    Steps(20);
    EXPECT_EQ(rb->transform()->position(), held);  // gravity no longer moves it
    EXPECT_NEAR(Magnitude(rb->velocity()), 0.0f, 1e-6f);
    // A kinematic body follows its transform; queries see it there.
    rb->transform()->SetPosition({5, 50, 0});
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 60, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider->gameObject(), rb->gameObject());
    EXPECT_NEAR(hit.point.y, 50.5f, 1e-3f);
    // Simulated again, it starts from rest where it is.
    rb->SetIsKinematic(false);
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-4f);
    EXPECT_NEAR(rb->transform()->position().x, 5.0f, 1e-5f);
    Steps(10);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.22f, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicBodyMovedByItsTransformPushesDynamicBodies) {
    GameObject* pusher = Object("Pusher", {-3, 0.5f, 0});
    pusher->AddComponent<BoxCollider>();
    auto* kinematic = pusher->AddComponent<Rigidbody>();
    kinematic->SetIsKinematic(true);
    Rigidbody* ball = Ball("Ball", {0, 0.5f, 0}, 0.5f, false);
    ball->SetMass(0.1f);
    Steps(1);
    for (int i = 0; i < 60; ++i) {
        pusher->transform()->Translate({0.1f, 0, 0}, engine::Space::World);  // 5 m/s
        Steps(1);
    }
    EXPECT_NEAR(kinematic->velocity().x, 5.0f, 1e-3f);
    EXPECT_EQ(pusher->transform()->position().y, 0.5f);
    // The ball is pushed ahead at least as fast as the box moves.
    EXPECT_GT(ball->velocity().x, 4.5f);
    EXPECT_GT(ball->transform()->position().x, pusher->transform()->position().x + 0.9f);
}

TEST_F(RigidbodyTest, MovePositionGivesAKinematicBodyTheMatchingVelocity) {
    GameObject* go = Object("Mover", {0, 1, 0});
    go->AddComponent<BoxCollider>();
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    Steps(1);
    rb->MovePosition({0.2f, 1, 0});
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-3f);
    EXPECT_NEAR(go->transform()->position().x, 0.2f, 1e-6f);
    EXPECT_NEAR(rb->position().x, 0.2f, 1e-6f);
    rb->MoveRotation(engine::Quat::Euler(0, 90, 0));
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().y, engine::Mathf::PI / 2.0f / 0.02f, 0.05f);
    EXPECT_THAT(go->transform()->rotation(), fw::testing::IsNear(engine::Quat::Euler(0, 90, 0)));
    // A teleport carries no velocity.
    rb->SetPosition({50, 1, 0});
    Steps(1);
    EXPECT_NEAR(Magnitude(rb->velocity()), 0.0f, 1e-4f);
    // A query between the move and the step sees the body there, and the step keeps the move.
    rb->MovePosition({50.2f, 1, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({50.2f, 5, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.collider->gameObject(), go);
    Steps(1);
    EXPECT_NEAR(go->transform()->position().x, 50.2f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-3f);
}

TEST_F(RigidbodyTest, MovingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    Rigidbody* rb = Ball("Ball", {0, 10, 0}, 0.5f, false);
    rb->SetVelocity({0, 0, 2});
    Steps(5);
    rb->transform()->SetPosition({20, 3, 0});
    Steps(1);
    EXPECT_THAT(rb->transform()->position(),
                fw::testing::IsNear({20.0f, 3.0f, 2.0f * 0.02f}, 1e-5f));
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, NestedDynamicBodiesEachKeepTheirOwnMotion) {
    // A ragdoll's bones are nested objects with a body each; writing a parent's pose must not
    // drag its children along.
    Rigidbody* parent = Ball("Hips", {0, 10, 0}, 0.2f, false);
    GameObject* child = Object("Spine", {0, 11, 0}, parent->gameObject());
    child->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* spine = child->AddComponent<Rigidbody>();
    spine->SetUseGravity(false);
    parent->SetVelocity({1, 0, 0});
    spine->SetVelocity({0, 0, -1});
    Steps(50);
    EXPECT_NEAR(parent->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(parent->transform()->position().z, 0.0f, 1e-3f);
    EXPECT_NEAR(child->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(child->transform()->position().z, -1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ABodyLeftAloneForAWhileStillFollowsEveryMoveOfItsTransformOrAnAncestor) {
    // The sync passes over a body whose transform nothing has changed since the last step; a
    // change to any transform above it must still reach Bullet, for moving and still bodies.
    // Which transform is changed: the body's own, its parent's or the one above that.
    enum class Moved { Own, Parent, Grand };
    struct Case {
        const char* what;
        bool kinematic;
        Moved moved;
        Vector3 expected;  // the body's centre afterwards
    };
    const Case cases[] = {
        {"dynamic, its own transform moved", false, Moved::Own, {4, 10, 0}},
        {"dynamic, its parent moved", false, Moved::Parent, {4, 10, 0}},
        {"dynamic, the parent of its parent turned", false, Moved::Grand, {-10, 0, 0}},
        {"kinematic, its parent moved", true, Moved::Parent, {4, 10, 0}},
        {"kinematic, the parent of its parent turned", true, Moved::Grand, {-10, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* grand = Object("Grand", {0, 0, 0});
        GameObject* parent = Object("Parent", {0, 0, 0}, grand);
        GameObject* go = Object("Body", {0, 10, 0}, parent);
        go->AddComponent<BoxCollider>();
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetIsKinematic(c.kinematic);
        Steps(5);
        switch (c.moved) {
            case Moved::Own:
                go->transform()->SetPosition({4, 10, 0});
                break;
            case Moved::Parent:
                parent->transform()->SetPosition({4, 0, 0});
                break;
            case Moved::Grand:
                grand->transform()->SetRotation(engine::Quat::Euler(0, 0, 90));
                break;
        }
        Steps(2);
        EXPECT_THAT(rb->position(), fw::testing::IsNear(c.expected, 1e-4f));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(c.expected + Vector3(0, 5, 0), {0, -1, 0}, &hit));
        EXPECT_EQ(hit.collider->gameObject(), go);
        EXPECT_NEAR(hit.point.y, c.expected.y + 0.5f, 1e-3f);
        // Left alone again, it stays where it was put.
        Steps(3);
        EXPECT_THAT(go->transform()->position(), fw::testing::IsNear(c.expected, 1e-4f));
        engine::Object::DestroyImmediate(grand);
    }
}

TEST_F(RigidbodyTest, InterpolationBlendsThePosesBetweenSteps) {
    face->SetFrameTime(0.01);  // two frames per step
    Rigidbody* rb = Ball("Ball", {0, 10, 0}, 0.5f, false);
    rb->SetInterpolation(RigidbodyInterpolation::Interpolate);
    rb->SetVelocity({10, 0, 0});
    Frames(2);  // enters the world, one step
    Frames(2);  // second step: 0.2 m further
    float stepped = rb->position().x;
    Frames(1);  // half a step on: the transform shows the middle of the last step
    EXPECT_NEAR(rb->position().x, stepped, 1e-6f);
    EXPECT_NEAR(rb->transform()->position().x, stepped - 0.1f, 1e-3f);
    // The next step lands exactly on a frame: the transform shows the step before, one step
    // behind the simulation, as blending between the last two steps must.
    Frames(1);
    EXPECT_NEAR(rb->position().x, stepped + 0.2f, 1e-5f);
    EXPECT_NEAR(rb->transform()->position().x, stepped, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-4f);  // the blending does not feed back
    Frames(1);
    EXPECT_NEAR(rb->transform()->position().x, stepped + 0.1f, 1e-3f);
}

TEST_F(RigidbodyTest, ContinuousCollisionStopsAFastSmallBodyAtAThinWall) {
    BoxCollider* wall = StaticBox("Wall", {5, 0, 0}, {0.05f, 4, 4});
    for (auto mode :
         {CollisionDetectionMode::Discrete, CollisionDetectionMode::ContinuousSpeculative,
          CollisionDetectionMode::Continuous}) {
        SCOPED_TRACE(static_cast<int>(mode));
        Rigidbody* pellet = Ball("Pellet", {0, 0, 0}, 0.05f, false);
        pellet->SetCollisionDetectionMode(mode);
        auto* log = Recorder(pellet->gameObject());
        Steps(1);
        pellet->SetVelocity({150, 0, 0});  // 3 m per step
        Steps(10);
        if (mode == CollisionDetectionMode::Discrete) {
            EXPECT_GT(pellet->transform()->position().x, 10.0f);  // straight through
            EXPECT_EQ(log->Count(ContactRecorder::Kind::CollisionEnter, wall), 0);
        } else {
            EXPECT_LT(pellet->transform()->position().x, 5.0f);
            EXPECT_LE(pellet->velocity().x, 1.0f);
            EXPECT_EQ(log->Count(ContactRecorder::Kind::CollisionEnter, wall), 1);
        }
        engine::Object::Destroy(pellet->gameObject());
        Steps(1);
    }
}

TEST_F(RigidbodyTest, BodiesStayAwakeUnlessASleepThresholdIsSet) {
    Ground();
    Rigidbody* awake = Ball("Awake", {0, 0.5f, 0});
    Rigidbody* sleepy = Ball("Sleepy", {3, 0.5f, 0});
    sleepy->SetSleepThreshold(0.005f);
    Steps(250);  // 5 s at rest
    EXPECT_FALSE(awake->IsSleeping());
    EXPECT_TRUE(sleepy->IsSleeping());
    // A push wakes it.
    sleepy->AddForce({0, 0, 1}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(sleepy->IsSleeping());
    EXPECT_GT(sleepy->velocity().z, 0.8f);  // less what the ground's friction took in the step
}

TEST_F(RigidbodyTest, AngularVelocityIsCappedAtTheMaximum) {
    Rigidbody* rb = Ball("Spinner", {0, 10, 0}, 0.5f, false);
    rb->SetAngularDrag(0.0f);
    rb->SetMaxAngularVelocity(20.0f);
    Steps(1);
    rb->AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->angularVelocity().y, 20.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BadInputIsRefusedWithALogLineAndTheBodyStaysValid) {
    const float nan = std::nanf("");
    const float inf = INFINITY;
    struct Case {
        const char* what;
        std::function<void(Rigidbody*)> act;
    };
    const Case cases[] = {
        {"mass 0", [](Rigidbody* rb) { rb->SetMass(0.0f); }},
        {"negative mass", [](Rigidbody* rb) { rb->SetMass(-2.0f); }},
        {"NaN mass", [&](Rigidbody* rb) { rb->SetMass(nan); }},
        {"NaN force",
         [&](Rigidbody* rb) {
             rb->AddForce({nan, 0, 0});
         }},
        {"infinite impulse",
         [&](Rigidbody* rb) {
             rb->AddForce({0, inf, 0}, ForceMode::Impulse);
         }},
        {"NaN torque",
         [&](Rigidbody* rb) {
             rb->AddTorque({0, nan, 0});
         }},
        {"infinite velocity",
         [&](Rigidbody* rb) {
             rb->SetVelocity({inf, 0, 0});
         }},
        {"NaN angular velocity",
         [&](Rigidbody* rb) {
             rb->SetAngularVelocity({0, 0, nan});
         }},
        {"negative drag", [](Rigidbody* rb) { rb->SetDrag(-1.0f); }},
        {"NaN position",
         [&](Rigidbody* rb) {
             rb->MovePosition({nan, 0, 0});
         }},
        {"force at NaN point",
         [&](Rigidbody* rb) {
             rb->AddForceAtPosition({1, 0, 0}, {0, nan, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rigidbody* rb = Ball("Ball", {0, 10, 0}, 0.5f, false);
        rb->SetMass(2.0f);
        rb->SetVelocity({1, 0, 0});
        Steps(1);
        fw::testing::LogCapture log;
        c.act(rb);
        EXPECT_TRUE(log.Contains("refused")) << "no log line";
        Steps(3);
        EXPECT_EQ(rb->mass(), 2.0f);
        EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-5f);
        EXPECT_TRUE(engine::Vec3::IsFinite(rb->transform()->position()));
        EXPECT_TRUE(engine::Vec3::IsFinite(rb->angularVelocity()));
        engine::Object::Destroy(rb->gameObject());
        Steps(1);
    }
}

}  // namespace
}  // namespace fw::physics::testing
