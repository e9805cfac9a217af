// Cost of one physics step of a ride: the ride sphere rolling down a 512 x 2,048 m height field
// with 150 kinematic rival colliders moved every step. Measured through the engine's physics
// world (sync, step, contacts and callbacks) and through bare Bullet with the same bodies, so
// the difference is what the component layer costs.
#include "platform/application.h"
#include "platform/backends/headless/headless_face.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/physics/sphere_terrain_algorithm.h"
#include "platform/physics/terrain.h"
#include "platform/physics/terrain_collider.h"
#include "platform/prefs.h"
#include "platform/random.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using fw::engine::Vector3;
namespace physics = fw::physics;

// Samples sit on cell corners, so 513 across make 512 cells; dividing kSizeX by kWidth - 1 gives
// exactly 1 m.
constexpr int kWidth = 513;    // 1 m cells across
constexpr int kLength = 2049;  // and along the track
constexpr float kSizeX = 512.0f, kSizeY = 500.0f, kSizeZ = 2048.0f;
constexpr int kRivals = 150;
constexpr float kStep = 0.02f;
constexpr float kRivalSpeed = 20.0f;  // m/s, along the track
const Vector3 kRivalSize{0.6f, 1.2f, 1.8f};

// Downhill at about 8 degrees with gentle waves across and along.
float Height(float x, float z) {
    // The waves add at most 3.5 m either way, so heights stay between 6.5 m at the far end and
    // about 300.2 m at the start, inside the 0 to kSizeY range.
    return (kSizeZ - z) * 0.14f + 2.0f * std::sin(x * 0.05f) + 1.5f * std::sin(z * 0.013f) + 10.0f;
}

// Row-major samples in metres, x running fastest. Dividing by the count less one puts the last
// sample on the far edge: x index 512 gives 512 m.
std::vector<float> Heights() {
    std::vector<float> h(static_cast<std::size_t>(kWidth) * kLength);
    for (int z = 0; z < kLength; ++z)
        for (int x = 0; x < kWidth; ++x)
            h[static_cast<std::size_t>(z) * kWidth + x] =
                Height(kSizeX * x / (kWidth - 1), kSizeZ * z / (kLength - 1));
    return h;
}

struct RivalPath {
    float x, z;
};

// The fixed seed gives both rides the same rivals, which keeps their costs comparable. The braces
// draw x before z, and x stays within 56 m of the sphere's line at 256.
std::vector<RivalPath> RivalStarts() {
    fw::engine::Xorshift128 random;
    random.InitState(42);
    std::vector<RivalPath> out;
    for (int i = 0; i < kRivals; ++i)
        out.push_back({random.Range(200.0f, 312.0f), random.Range(60.0f, 1900.0f)});
    return out;
}

// Advances a rival one step along the track, wrapping at the end.
Vector3 RivalPosition(RivalPath& p) {
    // Changes the caller's path by 20 * 0.02 = 0.4 m, so call it once per rival and step. The
    // height is read after the move and the wrap, so the box follows the ground.
    p.z += kRivalSpeed * kStep;
    if (p.z > 1990.0f) p.z = 60.0f;
    return {p.x, Height(p.x, p.z) + kRivalSize.y * 0.5f + 0.05f, p.z};
}

// The centre is 0.55 m above the ground and the radius is 0.5 m, so the sphere starts with a 5 cm
// gap and not inside the terrain.
const Vector3 kSphereStart{256.0f, Height(256.0f, 40.0f) + 0.55f, 40.0f};
constexpr float kDrive = 6.0f;      // N along the track, as the ride's pedalling
constexpr float kSpeedCap = 25.0f;  // m/s, as the ride's speed limit

// ---------------------------------------------------------------- through the engine

struct EngineRide {
    std::unique_ptr<fw::engine::Application> app;
    physics::PhysicsWorld* world = nullptr;
    physics::Rigidbody* sphere = nullptr;
    // Runs parallel to paths: index i in both is the same rival.
    std::vector<fw::engine::Transform*> rivals;
    std::vector<RivalPath> paths = RivalStarts();

    EngineRide() {
        fw::engine::Log::SetConsoleLevel(fw::engine::LogLevel::Warning);
        fw::engine::Application::Options options;
        options.face = std::make_unique<fw::engine::HeadlessFace>();
        options.prefs = std::make_unique<fw::engine::MemoryPreferenceStore>();
        app = std::make_unique<fw::engine::Application>(std::move(options));
        // The physics world is a module of the application, so it is fetched only once app exists.
        world = &physics::PhysicsWorld::Get();

        auto data = std::make_shared<physics::TerrainData>();
        data->SetHeightmapResolution(kWidth, kLength);
        data->SetSize({kSizeX, kSizeY, kSizeZ});
        std::vector<float> normalised = Heights();
        // The terrain data carries its own vertical size, so samples go in as fractions of kSizeY:
        // 250 m becomes 0.5.
        for (float& h : normalised) h /= kSizeY;
        data->SetHeights(normalised);
        auto* terrain = fw::engine::GameObject::Create("Terrain");
        terrain->SetTag("Terrain");
        terrain->AddComponent<physics::Terrain>()->SetTerrainData(data);
        terrain->AddComponent<physics::TerrainCollider>();

        auto* ball = fw::engine::GameObject::Create("RideSphere");
        ball->transform()->SetPosition(kSphereStart);
        ball->AddComponent<physics::SphereCollider>()->SetRadius(0.5f);
        sphere = ball->AddComponent<physics::Rigidbody>();
        sphere->SetMass(1.0f);

        auto* container = fw::engine::GameObject::Create("Rivals");
        // Taken by reference because RivalPosition advances the path; with a copy, the first Step
        // would repeat this position.
        for (RivalPath& p : paths) {
            auto* rival = fw::engine::GameObject::Create("Rival", container->transform());
            rival->transform()->SetPosition(RivalPosition(p));
            rival->AddComponent<physics::BoxCollider>()->SetSize(kRivalSize);
            rival->AddComponent<physics::Rigidbody>()->SetIsKinematic(true);
            rivals.push_back(rival->transform());
        }
        // One step here keeps first-step set-up out of the timed loop. BareRide does the same, so
        // both start measuring from the same point.
        world->FixedStep(kStep);
    }

    // Inputs go in before the step, in the same order as in BareRide::Step; keep the two alike, or
    // the difference between them is no longer the component layer alone.
    void Step() {
        for (std::size_t i = 0; i < rivals.size(); ++i)
            rivals[i]->SetPosition(RivalPosition(paths[i]));
        // Goes back to the start well before the field ends at 2,048 m. Only the position changes,
        // so the sphere keeps its speed and long runs continue at riding pace.
        if (sphere->position().z > 1900.0f) sphere->SetPosition(kSphereStart);
        sphere->AddForce({0, 0, kDrive});
        Vector3 v = sphere->velocity();
        // Scales the whole vector, so the direction is kept: 30 m/s is multiplied by 25 / 30. The
        // comparison also rules out dividing by a zero speed. The cap acts before the step, which
        // can still add a little.
        if (float speed = fw::engine::Vec3::Magnitude(v); speed > kSpeedCap)
            sphere->SetVelocity(v * (kSpeedCap / speed));
        world->FixedStep(kStep);
    }
};

// ---------------------------------------------------------------- bare Bullet

struct BareRide {
    // Declaration order matters: the dispatcher takes the configuration's address, and the world
    // those of all four, so each must be built before its user.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // The height field shape reads these samples through a pointer and makes no copy, so the
    // vector must stay alive and must not be resized while field is in use.
    std::vector<float> heights = Heights();
    std::unique_ptr<btHeightfieldTerrainShape> field;
    btCollisionObject terrain;
    btSphereShape ball{0.5f};
    std::unique_ptr<btRigidBody> sphere;
    // Bullet takes half extents, hence the 0.5: the 0.6 x 1.2 x 1.8 m rival becomes 0.3, 0.6, 0.9.
    // All rivals share this one shape.
    btBoxShape box{btVector3(kRivalSize.x, kRivalSize.y, kRivalSize.z) * 0.5f};
    std::vector<std::unique_ptr<btRigidBody>> rivals;
    std::vector<RivalPath> paths = RivalStarts();
    // The dispatcher stores only pointers to these, so they are members and not locals of the
    // constructor.
    physics::SphereTerrainAlgorithm::CreateFunc sphereTerrain, terrainSphere;

    explicit BareRide(bool ownSphereTerrain) {
        if (ownSphereTerrain) {
            // Bullet looks algorithms up by the ordered pair of shape types, so both orders are
            // registered; this flag marks the one where the terrain comes first.
            terrainSphere.m_swapped = true;
            dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, TERRAIN_SHAPE_PROXYTYPE,
                                                   &sphereTerrain);
            dispatcher.registerCollisionCreateFunc(TERRAIN_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                                   &terrainSphere);
        }
        world.setGravity(btVector3(0, -9.81f, 0));
        float lo = heights[0], hi = heights[0];
        for (float h : heights) lo = std::min(lo, h), hi = std::max(hi, h);
        // Here heights stay in metres, with a vertical scale of 1, unlike the fractions EngineRide
        // passes. The 1 before the last argument makes y the up axis.
        field = std::make_unique<btHeightfieldTerrainShape>(kWidth, kLength, heights.data(), lo, hi,
                                                            1, false);
        field->setLocalScaling(btVector3(kSizeX / (kWidth - 1), 1.0f, kSizeZ / (kLength - 1)));
        field->buildAccelerator();
        terrain.setCollisionShape(field.get());
        // Bullet centres a height field on its own origin, vertically at the middle of lo and hi.
        // Moving it by half its size puts sample (0, 0) at x = 0, z = 0 and restores the true
        // heights.
        terrain.setWorldTransform(
            btTransform(btQuaternion::getIdentity(),
                        btVector3(kSizeX * 0.5f, (lo + hi) * 0.5f, kSizeZ * 0.5f)));
        terrain.setFriction(0.6f);
        world.addCollisionObject(&terrain);

        btVector3 inertia;
        // A solid sphere gives 0.4 * 1 * 0.5² = 0.1 on each axis; with zero inertia the ball would
        // slide without turning.
        ball.calculateLocalInertia(1.0f, inertia);
        sphere = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &ball, inertia));
        sphere->setWorldTransform(
            btTransform(btQuaternion::getIdentity(),
                        btVector3(kSphereStart.x, kSphereStart.y, kSphereStart.z)));
        sphere->setFriction(0.6f);
        // Keeps Bullet from putting the ball to sleep, which would make later steps look cheaper.
        sphere->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(sphere.get());

        for (RivalPath& p : paths) {
            auto rival = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &box));
            // Zero mass keeps forces from moving the rival; the kinematic flag tells Bullet that
            // its transform is set from outside. Both are in place before the body joins the
            // world, which sorts bodies by these flags.
            rival->setCollisionFlags(rival->getCollisionFlags() |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
            rival->setActivationState(DISABLE_DEACTIVATION);
            Vector3 at = RivalPosition(p);
            rival->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            // The world keeps a plain pointer while rivals owns the body. Moving the unique_ptr
            // leaves the body's address unchanged.
            world.addRigidBody(rival.get());
            rivals.push_back(std::move(rival));
        }
        world.stepSimulation(kStep, 0);
    }

    void Step() {
        for (std::size_t i = 0; i < rivals.size(); ++i) {
            Vector3 at = RivalPosition(paths[i]);
            rivals[i]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
        }
        if (sphere->getWorldTransform().getOrigin().z() > 1900.0f) {
            sphere->setWorldTransform(
                btTransform(btQuaternion::getIdentity(),
                            btVector3(kSphereStart.x, kSphereStart.y, kSphereStart.z)));
        }
        sphere->applyCentralForce(btVector3(0, 0, kDrive));
        btVector3 v = sphere->getLinearVelocity();
        if (v.length() > kSpeedCap) sphere->setLinearVelocity(v * (kSpeedCap / v.length()));
        // Zero substeps makes Bullet take exactly one step of kStep. With its default fixed step
        // of 1/60 s, 0.02 s would run one shorter step and carry the rest over.
        world.stepSimulation(kStep, 0);
    }
};

void BM_PhysicsWorldStep(benchmark::State& state) {
    // Built before the loop, so scene set-up is not timed. The counters describe the state after
    // the last step.
    EngineRide ride;
    for (auto _ : state) ride.Step();
    state.counters["open contacts"] = static_cast<double>(ride.world->openContactCount());
    state.counters["sphere z"] = ride.sphere->position().z;
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

// Bare Bullet with its own sphere-against-triangles contacts (arg 0) and with the engine's
// sphere-terrain contacts registered (arg 1), which isolates the cost of the component layer.
void BM_BareBulletStep(benchmark::State& state) {
    // Argument 0 leaves Bullet's default algorithm in place; any other value registers the
    // engine's.
    BareRide ride(state.range(0) != 0);
    for (auto _ : state) ride.Step();
    state.counters["sphere z"] = ride.sphere->getWorldTransform().getOrigin().z();
}
BENCHMARK(BM_BareBulletStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
