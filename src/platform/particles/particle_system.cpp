/*
 * Runs one particle effect on the CPU. Simulate first ages and moves the living particles, then
 * works out which slice of emission time the frame covered and emits the rate and bursts that fall
 * in it, so new particles first move in the next frame. Play, Stop and Pause only change flags and
 * timers that Simulate reads. The random draws come from one generator per system, so their order
 * decides how an effect looks for a given seed.
 */
#include "platform/particles/particle_system.h"

#include "platform/game_object.h"
#include "platform/particles/particle_simulation.h"

#include <algorithm>
#include <cmath>

namespace fw::render {

namespace {

constexpr float kTau = 6.28318530717958647692f;

// An even z and an even angle around it give directions spread evenly over the sphere, with no
// crowding at the poles. The max guards the root against a tiny negative from rounding.
Vector3 RandomUnitVector(engine::Xorshift128& rng) {
    float z = rng.Range(-1.0f, 1.0f);
    float phi = rng.Range(0.0f, kTau);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return {1, 1, 1, 1};
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // The earlier tests failed, so t lies after key i - 1 and the two keys bracket it. Two
        // keys at the same time make a hard step, the first of them holding at that very time.
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Keys (0, 1) and (1, 0) give 0.75 at t = 0.25. Outside the keys the nearest end value
        // holds.
        if (t <= keys[i].x) {
            float span = keys[i].x - keys[i - 1].x;
            float f = span > 0.0f ? (t - keys[i - 1].x) / span : 1.0f;
            return keys[i - 1].y + (keys[i].y - keys[i - 1].y) * f;
        }
    }
    return keys.back().y;
}

void ParticleSystem::Awake() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    ParticleSimulation::Get().Add(this);
}
void ParticleSystem::OnDisable() {
    if (ParticleSimulation* s = ParticleSimulation::Find()) s->Remove(this);
}

// Seeds once in the system's life, at the first Emit or Simulate. A later change of
// main.randomSeed has no effect, and Play carries the random sequence on instead of restarting it.
void ParticleSystem::SeedIfNeeded() {
    if (seeded_) return;
    seeded_ = true;
    std::uint32_t seed = main.randomSeed != 0
                             ? main.randomSeed
                             : static_cast<std::uint32_t>(GetInstanceID()) * 2654435761u + 1u;
    rng_.InitState(seed);
}

void ParticleSystem::Play() {
    // Resuming clears only the flag, so the timers and the emission remainder go on from where
    // they stood.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    finished_ = false;
    elapsed_ = 0.0f;
    cycleTime_ = 0.0f;
    emitAccumulator_ = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    paused_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Pause() {
    paused_ = true;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    SeedIfNeeded();
    for (int i = 0; i < count; ++i) EmitOne();
}

// Does nothing once maxParticles are alive, and then draws no random numbers either. Adding or
// reordering draws here changes every effect that uses a fixed seed.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    engine::Xorshift128& rng = rng_;
    Vector3 pos{0.0f};
    Vector3 dir{0, 0, 1};
    switch (shape.shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere:
            dir = RandomUnitVector(rng);
            // Folds the lower half upwards before pos is derived from dir, so position and
            // direction both stay in the upper half.
            if (shape.shape == ParticleShape::Hemisphere) dir.y = std::abs(dir.y);
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a
            // draw of 0.125 lands at half the radius.
            pos = dir * (shape.radius * std::cbrt(rng.value()));
            break;
        case ParticleShape::Cone: {
            float phi = rng.Range(0.0f, kTau);
            float along = std::sqrt(rng.value());  // even over the disc
            float spread = shape.angle * engine::Mathf::Deg2Rad;
            // On a disc the tilt grows with the distance from the centre. With radius 1 and angle
            // 25, a draw of 0.25 gives along = 0.5: the particle starts 0.5 out and leans 12.5
            // degrees. With no radius, a draw of its own picks the tilt.
            float theta = shape.radius > 0.0f ? spread * along : spread * rng.value();
            pos = {shape.radius * along * std::cos(phi), shape.radius * along * std::sin(phi),
                   0.0f};
            dir = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi),
                   std::cos(theta)};
            break;
        }
        case ParticleShape::Box:
            // Braced values are evaluated left to right, so the draws go to x, y and z in a fixed
            // order.
            pos = {(rng.value() - 0.5f) * shape.box.x, (rng.value() - 0.5f) * shape.box.y,
                   (rng.value() - 0.5f) * shape.box.z};
            break;
    }
    if (shape.randomDirection) dir = RandomUnitVector(rng);
    pos += shape.position;

    Particle p;
    float speed = main.startSpeed.Draw(rng);
    // World particles take the emitter's pose once, at birth; local ones stay relative to it and
    // are placed by WorldPosition when asked.
    if (main.simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.lifetime = std::max(0.001f, main.startLifetime.Draw(rng));
    p.size = std::max(0.0f, main.startSize.Draw(rng));
    p.rotation = main.startRotation.Draw(rng);
    p.angularVelocity = main.angularVelocity.Draw(rng);
    p.axis = RandomUnitVector(rng);
    if (!main.startColors.empty())
        p.color = main.startColors[static_cast<std::size_t>(
            rng.Range(0, static_cast<int>(main.startColors.size())))];
    else
        p.color = main.startColor;
    particles_.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
    // [from, to) in time since the start; looping systems repeat their bursts every cycle.
    const float d = std::max(0.0001f, main.duration);
    int firstCycle = main.looping ? static_cast<int>(std::floor(from / d)) : 0;
    int lastCycle = main.looping ? static_cast<int>(std::floor(to / d)) : 0;
    // A frame can straddle a cycle's end. With d = 5 and the slice [4.9, 5.1), cycle 0 looks at
    // [4.9, 5.1) and cycle 1 at [-0.1, 0.1), so a burst at time 0 fires for the second cycle. The
    // half-open slice keeps a burst on a frame edge from firing twice.
    for (int cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        float lo = from - static_cast<float>(cycle) * d;
        float hi = to - static_cast<float>(cycle) * d;
        for (const Burst& b : emission.bursts) {
            for (int k = 0; k < std::max(1, b.cycles); ++k) {
                float t = b.time + static_cast<float>(k) * b.interval;
                // Repeats that would run past the cycle's end are dropped, as the next cycle
                // starts its own.
                if (main.looping && t >= d) break;
                if (t >= lo && t < hi) Emit(b.count);
            }
        }
    }
}

void ParticleSystem::Simulate(float seconds) {
    SeedIfNeeded();
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (paused_ || !(seconds > 0.0f)) return;

    const bool local = main.simulationSpace == SimulationSpace::Local;
    // Gravity is given in world space, so for local particles it is turned into the emitter's
    // frame, afresh each step as the emitter may rotate.
    Vector3 gravity = local ? transform()->InverseTransformDirection(main.gravity) : main.gravity;
    const float keep = std::max(0.0f, 1.0f - main.drag * seconds);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap. The index stays put because that particle has not
            // been advanced yet this frame.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * seconds) * keep;
        // The over-lifetime velocity is added to the movement only and never stored, so drag and
        // gravity do not build on it.
        p.position += (p.velocity + overLifetime.velocity) * seconds;
        p.rotation += p.angularVelocity * seconds;
        ++i;
    }

    if (!playing_ || finished_) return;
    float before = elapsed_ - main.startDelay;
    elapsed_ += seconds;
    float after = elapsed_ - main.startDelay;
    if (after <= 0.0f) return;
    // Cuts the start delay out of the slice. With a delay of 1, going from 0.9 to 1.1 seconds
    // emits for 0.1 seconds, not 0.2.
    before = std::max(0.0f, before);
    bool ends = !main.looping && after >= main.duration;
    // The last frame of a one-shot effect counts only up to its duration.
    if (ends) after = main.duration;
    if (emission.enabled && after > before) {
        emitAccumulator_ += emission.rateOverTime * (after - before);
        // The small allowance keeps rounding in the sum of frame times from losing a particle.
        int n = static_cast<int>(std::floor(emitAccumulator_ + 1e-3f));
        // The fraction carries over. At 10 per second and 0.016 s frames the sum grows by 0.16;
        // the seventh frame reaches 1.12, emits one and keeps 0.12.
        emitAccumulator_ -= static_cast<float>(n);
        Emit(n);
        EmitBursts(before, after);
    }
    cycleTime_ = main.looping ? std::fmod(after, std::max(0.0001f, main.duration)) : after;
    // Only emission ends here; the living particles keep moving in later calls until their
    // lifetime runs out.
    if (ends) {
        finished_ = true;
        playing_ = false;
    }
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == SimulationSpace::Local ? transform()->TransformPoint(p.position)
                                                          : p.position;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color g = overLifetime.color.Evaluate(p.Life());
    return {p.color.r * g.r, p.color.g * g.g, p.color.b * g.b, p.color.a * g.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    return p.size * overLifetime.size.Evaluate(p.Life());
}

}  // namespace fw::render
