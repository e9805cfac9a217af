// Particle emission and motion (headless, stepped by hand and by the player loop).
#include "platform/particles/particle_system.h"

#include "platform/particles/particle_simulation.h"
#include "testkit/engine_fixture.h"

#include <gmock/gmock.h>

#include <cmath>

namespace fw::render {
namespace {

using engine::Vector3;

// Drives particle systems through fixed stretches of time and compares live counts, positions,
// velocities and curve values with figures worked out by hand. Every test gets its systems from
// MakeSystem, stopped and with a rate of zero, fills in the modules and then calls Emit or Play.
// Most tests advance the system themselves through Run; the last two use Frames, so that the
// player loop and the simulation's list of active systems do the work.
class ParticleTest : public fw::testing::EngineTest {
protected:
    // With no rate of its own the system holds only what a test asks for through Emit, a burst or
    // a rate. The fixed seed makes the random draws repeat from run to run.
    ParticleSystem* MakeSystem() {
        auto* go = Make("Particles");
        auto* ps = go->AddComponent<ParticleSystem>();
        // Added to an active object it has already started playing; tests start it themselves.
        ps->Stop(true);
        ps->main.randomSeed = 5;
        ps->emission.rateOverTime = 0.0f;
        return ps;
    }
    // Rounds to the nearest whole number of steps, since a quotient just below a whole number
    // would lose a step if it were cut off. For example 0.45 s at 1/60 s gives 27 calls; a
    // remainder smaller than half a step is not simulated.
    static void Run(ParticleSystem* ps, float seconds, float step = 1.0f / 60.0f) {
        for (long i = std::lround(seconds / step); i > 0; --i) ps->Simulate(step);
    }
};

// One row of the emission table; expected is the number of particles alive once the given seconds
// have been simulated.
struct EmissionCase {
    const char* name;
    bool looping;
    float duration;
    float rate;
    std::vector<ParticleSystem::Burst> bursts;
    float seconds;
    int expected;
};

class EmissionTest : public ParticleTest, public ::testing::WithParamInterface<EmissionCase> {};

TEST_P(EmissionTest, EmitsTheCountItWasAskedFor) {
    const EmissionCase& c = GetParam();
    ParticleSystem* ps = MakeSystem();
    ps->main.looping = c.looping;
    ps->main.duration = c.duration;
    // Far longer than the longest row, 3 s, so nothing dies and the live count equals the number
    // emitted.
    ps->main.startLifetime = 100.0f;
    ps->emission.rateOverTime = c.rate;
    ps->emission.bursts = c.bursts;
    ps->Play();
    Run(ps, c.seconds);
    EXPECT_EQ(ps->particleCount(), c.expected);
}

// RepeatedBurst fires 4 particles 3 times, 0.2 s apart from 0.1 s on, which makes 12 by 0.5 s.
// LoopingBurstEveryCycle fires 5 at 0.5, 1.5 and 2.5 s, hence 15. RateStopsWithTheCycle runs for 3
// s but emits only during its single 1 s cycle, hence 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmissionTest,
    ::testing::Values(
        EmissionCase{"BurstAtStart", false, 1.0f, 0.0f, {{0.0f, 30, 1, 0.01f}}, 0.5f, 30},
        EmissionCase{"BurstNotYetDue", false, 2.0f, 0.0f, {{1.0f, 30, 1, 0.01f}}, 0.5f, 0},
        EmissionCase{"RepeatedBurst", false, 1.0f, 0.0f, {{0.1f, 4, 3, 0.2f}}, 1.0f, 12},
        EmissionCase{"LoopingBurstEveryCycle", true, 1.0f, 0.0f, {{0.5f, 5, 1, 0.01f}}, 3.0f, 15},
        EmissionCase{"ContinuousRate", true, 5.0f, 20.0f, {}, 2.0f, 40},
        EmissionCase{"RateStopsWithTheCycle", false, 1.0f, 20.0f, {}, 3.0f, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleTest, ParticlesDieAtTheEndOfTheirLife) {
    ParticleSystem* ps = MakeSystem();
    // Each particle draws a life between the two values, so at 0.45 s none may have died and at
    // 1.05 s none may be left.
    ps->main.startLifetime = {0.5f, 1.0f};
    ps->Emit(50);
    Run(ps, 0.45f);
    EXPECT_EQ(ps->particleCount(), 50);
    Run(ps, 0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    // The system was never played, so once its emitted particles are gone nothing keeps it alive.
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleTest, NeverMoreThanTheMaximum) {
    ParticleSystem* ps = MakeSystem();
    ps->main.maxParticles = 25;
    ps->main.startLifetime = 10.0f;
    // The request is cut to the room that is left: 25 are made and the other 75 are dropped.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 25);
}

TEST_F(ParticleTest, GravityAndDragShapeTheFlight) {
    ParticleSystem* ps = MakeSystem();
    ps->main.startLifetime = 10.0f;
    ps->main.startSpeed = 0.0f;
    ps->main.gravity = {0, -10, 0};
    ps->shape.shape = ParticleShape::Point;
    ps->Emit(1);
    // Free fall for 1 s gives -10 / 2 = -5 m. An Euler step is off by about 10 * step / 2 after
    // that second: 0.083 m at 1/60 s, beyond the tolerance, but only 0.005 m at 1 ms.
    Run(ps, 1.0f, 0.001f);
    EXPECT_NEAR(ps->particles()[0].position.y, -5.0f, 0.05f);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -10.0f, 0.05f);

    ParticleSystem* slowed = MakeSystem();
    slowed->main.startLifetime = 10.0f;
    slowed->main.startSpeed = 10.0f;
    slowed->main.drag = 1.0f;
    slowed->shape.shape = ParticleShape::Point;
    slowed->Emit(1);
    Run(slowed, 1.0f, 0.001f);
    // dv/dt = -v: e^-1 of the speed is left.
    EXPECT_NEAR(glm::length(slowed->particles()[0].velocity), 10.0f * std::exp(-1.0f), 0.05f);
}

TEST_F(ParticleTest, ColourAndSizeFollowTheLifetimeCurves) {
    ParticleSystem* ps = MakeSystem();
    ps->main.startLifetime = 2.0f;
    ps->main.startSize = 0.4f;
    ps->main.startColor = {1, 0.5f, 0, 1};
    ps->overLifetime.color = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    ps->overLifetime.size = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    ps->Emit(1);
    // Halfway through the life both curves stand at 0.5, so alpha is 1 * 0.5 and size 0.4 * 0.5 =
    // 0.2. Green keeps a factor of 1 all along, which is why its tolerance can be much tighter
    // than that of alpha.
    Run(ps, 1.0f);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(ps->CurrentColor(p).a, 0.5f, 0.02f);
    EXPECT_NEAR(ps->CurrentColor(p).g, 0.5f, 1e-4f);
    EXPECT_NEAR(ps->CurrentSize(p), 0.2f, 0.01f);
}

TEST_F(ParticleTest, ShapesPlaceAndAimParticles) {
    ParticleSystem* sphere = MakeSystem();
    sphere->shape.shape = ParticleShape::Sphere;
    sphere->shape.radius = 2.0f;
    sphere->main.startLifetime = 10.0f;
    sphere->Emit(200);
    ParticleSystem* cone = MakeSystem();
    cone->shape.shape = ParticleShape::Cone;
    cone->shape.radius = 0.0f;
    cone->shape.angle = 20.0f;
    cone->main.startLifetime = 10.0f;
    cone->Emit(200);
    ParticleSystem* box = MakeSystem();
    box->shape.shape = ParticleShape::Box;
    box->shape.box = {4, 1, 2};
    box->main.startLifetime = 10.0f;
    box->Emit(200);
    // Nothing has been stepped, so the loops below see the particles exactly as they were emitted.
    for (const Particle& p : sphere->particles()) {
        EXPECT_LE(glm::length(p.position), 2.0f + 1e-4f);
        // Outwards: the direction of flight is the direction from the centre.
        if (glm::length(p.position) > 0.1f) {
            // Close to the centre the direction of such a short vector is dominated by rounding,
            // so those particles are left out.
            EXPECT_GT(glm::dot(glm::normalize(p.position), glm::normalize(p.velocity)), 0.999f);
        }
    }
    // The angle is measured from the z axis to the side of the cone, so 20 is half of the full
    // opening; the extra 0.01 absorbs rounding.
    for (const Particle& p : cone->particles()) {
        float angle = engine::Vec3::Angle(p.velocity, {0, 0, 1});
        EXPECT_LE(angle, 20.01f);
    }
    // The box is given by its full sides, 4, 1 and 2, so particles reach half of each from the
    // centre.
    for (const Particle& p : box->particles()) {
        EXPECT_LE(std::abs(p.position.x), 2.0f);
        EXPECT_LE(std::abs(p.position.y), 0.5f);
        EXPECT_LE(std::abs(p.position.z), 1.0f);
    }
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhenTheEmitterMoves) {
    for (auto space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystem* ps = MakeSystem();
        ps->main.simulationSpace = space;
        ps->main.startSpeed = 0.0f;
        ps->main.startLifetime = 10.0f;
        ps->shape.shape = ParticleShape::Point;
        ps->Emit(1);
        ps->transform()->SetPosition({10, 0, 0});
        // The particle was emitted at the origin before the move. In world space it is still seen
        // at 0; in local space it is carried along to 10.
        Vector3 seen = ps->WorldPosition(ps->particles()[0]);
        EXPECT_NEAR(seen.x, space == SimulationSpace::World ? 0.0f : 10.0f, 1e-4f);
    }
}

TEST_F(ParticleTest, StopPauseAndClear) {
    ParticleSystem* ps = MakeSystem();
    ps->main.startLifetime = 10.0f;
    ps->emission.rateOverTime = 10.0f;
    ps->Play();
    Run(ps, 1.0f);
    int before = ps->particleCount();
    EXPECT_EQ(before, 10);
    ps->Pause();
    Vector3 p = ps->particles()[0].position;
    // Simulate is still called here, but a paused system neither emits nor moves what it has.
    Run(ps, 1.0f);
    EXPECT_EQ(ps->particleCount(), before);
    EXPECT_EQ(ps->particles()[0].position, p);
    ps->Play();  // resumes
    // Without an argument Stop only ends emission and the living particles fly on; Stop(true)
    // further down removes them as well.
    ps->Stop();
    Run(ps, 1.0f);
    EXPECT_EQ(ps->particleCount(), before);  // alive, no new ones
    EXPECT_TRUE(ps->IsAlive());
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, TheSameSeedReplaysTheSameParticles) {
    auto positions = [&](std::uint32_t seed) {
        ParticleSystem* ps = MakeSystem();
        ps->main.randomSeed = seed;
        // The shortest life outlasts the 0.5 s run, so all 20 positions are there to compare.
        ps->main.startLifetime = {1.0f, 3.0f};
        ps->main.startSpeed = {1.0f, 4.0f};
        ps->shape.shape = ParticleShape::Sphere;
        ps->Emit(20);
        Run(ps, 0.5f);
        std::vector<Vector3> out;
        for (auto& p : ps->particles()) out.push_back(p.position);
        return out;
    };
    EXPECT_EQ(positions(9), positions(9));
    EXPECT_NE(positions(9), positions(10));
}

TEST_F(ParticleTest, ThePlayerLoopSimulatesPlayingSystems) {
    ParticleSystem* ps = MakeSystem();
    ps->main.startLifetime = 10.0f;
    ps->emission.rateOverTime = 60.0f;
    ps->Play();
    Frames(60);  // one second at 1/60 s
    EXPECT_NEAR(ps->particleCount(), 60, 1);
    // Paused game time pauses particles too, unless they ignore the time scale.
    engine::Time::SetTimeScale(0.0f);
    int frozen = ps->particleCount();
    Frames(30);
    EXPECT_EQ(ps->particleCount(), frozen);
    // With a time scale of 0 the scaled frame time is 0, so only the unscaled time can bring new
    // particles.
    ps->main.useUnscaledTime = true;
    Frames(30);
    EXPECT_GT(ps->particleCount(), frozen);
}

TEST_F(ParticleTest, OnlyEnabledSystemsAreAdvanced) {
    std::vector<ParticleSystem*> all;
    for (int i = 0; i < 4; ++i) {
        ParticleSystem* ps = MakeSystem();
        ps->main.startLifetime = 10.0f;
        ps->emission.rateOverTime = 60.0f;
        ps->Play();
        all.push_back(ps);
    }
    // Taking one out of the middle moves the last one into its place.
    all[1]->gameObject()->SetActive(false);
    // Removal changes the order of the list, so only its members are compared.
    EXPECT_THAT(ParticleSimulation::Get().systems(),
                ::testing::UnorderedElementsAre(all[0], all[2], all[3]));
    Frames(30);
    EXPECT_EQ(all[1]->particleCount(), 0);
    for (int i : {0, 2, 3}) EXPECT_NEAR(all[i]->particleCount(), 30, 1) << i;

    all[1]->gameObject()->SetActive(true);
    all[3]->gameObject()->SetActive(false);
    // The reactivated system emits again without another Play and reaches 30. The one switched off
    // keeps the 30 it had, and the two left alone go on to 60.
    Frames(30);
    EXPECT_NEAR(all[1]->particleCount(), 30, 1);
    EXPECT_NEAR(all[3]->particleCount(), 30, 1);
    for (int i : {0, 2}) EXPECT_NEAR(all[i]->particleCount(), 60, 1) << i;
}

}  // namespace
}  // namespace fw::render
