#pragma once
// CPU particles: emitted continuously or in bursts from a shape, moved by their speed, gravity and
// drag, coloured and sized over their life, drawn as camera-facing quads, quads stretched along
// their motion, flat quads lying on the ground, or small meshes. Enough for confetti, falling
// snow, speed lines and a burst of coins. Each system draws from its own seeded generator, so
// effects never disturb the game's random sequence and replay the same way.
//
// The simulation needs no GL: the particle module advances every enabled system once per frame
// (ParticleSimulation) and the renderer only reads the particles to draw them. How a system is
// drawn (its RendererModule) names the renderer's mesh and material types without needing them
// here. The types keep the render namespace that game code already names them by.
#include "platform/behaviour.h"
#include "platform/mathf.h"
#include "platform/random.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fw::render {

class Material;
class Mesh;

using engine::Color;
using engine::Quaternion;
using engine::Vector3;

// A value drawn evenly between two ends (equal ends: a constant).
struct MinMax {
    float min = 0.0f;
    float max = 0.0f;
    MinMax() = default;
    MinMax(float constant) : min(constant), max(constant) {}
    MinMax(float lo, float hi) : min(lo), max(hi) {}
    float Draw(engine::Xorshift128& rng) const { return min == max ? min : rng.Range(min, max); }
};

// Colour along a particle's life (time 0..1); keys in rising time, linear in between.
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;
    Gradient() = default;
    Gradient(std::initializer_list<Key> k) : keys(k) {}
    // White when empty.
    Color Evaluate(float t) const;
};

// A number along a particle's life (time 0..1); keys in rising time, linear in between.
struct Curve {
    std::vector<engine::Vector2> keys;
    Curve() = default;
    Curve(std::initializer_list<engine::Vector2> k) : keys(k) {}
    // 1 when empty.
    float Evaluate(float t) const;
};

enum class ParticleShape {
    Point,       // from the origin, along +z
    Sphere,      // anywhere in a ball, outwards
    Hemisphere,  // the upper half (+y) of the ball, outwards
    Cone,        // from a disc of the radius, spreading by the angle around +z
    Box,         // anywhere in the box, along +z
};
enum class ParticleRenderMode {
    Billboard,
    StretchedBillboard,
    HorizontalBillboard,
    Mesh,
    // Drawn by the widget toolkit on a screen (ui::UIParticles), in UI units; no camera draws it.
    Screen,
};
enum class SimulationSpace {
    Local,  // particles move with the emitter
    World,  // particles stay where they were emitted (trails, snow around a moving camera)
};

struct Particle {
    Vector3 position{0};  // in the simulation space
    Vector3 velocity{0};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;      // start size
    float rotation = 0.0f;  // degrees (billboards: in the view plane; meshes: about axis)
    float angularVelocity = 0.0f;
    Vector3 axis{0, 1, 0};    // mesh particles tumble about it
    Color color{1, 1, 1, 1};  // start colour
    float Life() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

class ParticleSystem final : public engine::Behaviour {
public:
    struct MainModule {
        float duration = 5.0f;  // one emission cycle, seconds
        bool looping = true;
        bool playOnAwake = true;
        float startDelay = 0.0f;
        MinMax startLifetime{2.0f};
        MinMax startSpeed{3.0f};
        MinMax startSize{0.2f};
        MinMax startRotation{0.0f};    // degrees
        MinMax angularVelocity{0.0f};  // degrees per second
        Color startColor{1, 1, 1, 1};
        // When not empty, each particle takes one of these (confetti); otherwise startColor.
        std::vector<Color> startColors;
        Vector3 gravity{0.0f};  // acceleration, world space
        float drag = 0.0f;      // fraction of speed lost per second
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
        bool useUnscaledTime = false;  // keeps going while the game is paused
        std::uint32_t randomSeed = 0;  // 0: taken from the object's instance id
    };
    struct Burst {
        float time = 0.0f;  // seconds into the cycle
        int count = 10;
        int cycles = 1;
        float interval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        ParticleShape shape = ParticleShape::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone spread, degrees
        Vector3 box{1.0f};
        Vector3 position{0.0f};        // offset from the emitter, local
        bool randomDirection = false;  // any direction instead of the shape's own
    };
    struct LifetimeModule {
        Gradient color;          // multiplies the start colour
        Curve size;              // multiplies the start size
        Vector3 velocity{0.0f};  // added speed along the life, simulation space (wind)
    };
    struct RendererModule {
        ParticleRenderMode mode = ParticleRenderMode::Billboard;
        float lengthScale = 2.0f;    // stretched: length in sizes
        float velocityScale = 0.0f;  // stretched: extra length per unit of speed
        std::shared_ptr<Mesh> mesh;  // mesh mode
        // Billboards: transparent, unlit, fogged when null; mesh mode: the default material.
        std::shared_ptr<Material> material;
        bool roundParticles = false;  // billboards drawn as discs (snow flakes)
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    LifetimeModule overLifetime;
    RendererModule render;

    void Play();
    // Stops emitting; with clear the living particles vanish too.
    void Stop(bool clear = false);
    void Pause();
    void Clear();
    // Emits count particles now, whether playing or not.
    void Emit(int count);
    // Advances by seconds (the particle module calls this once per frame).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    bool isEmitting() const { return playing_ && !paused_ && !finished_; }
    // Emitting or still showing particles.
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return cycleTime_; }

    // World position of a particle, whichever space it lives in.
    Vector3 WorldPosition(const Particle& p) const;
    // Colour and size now (start values times the over-lifetime modules).
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void EmitOne();
    void SeedIfNeeded();
    void EmitBursts(float from, float to);

    std::vector<Particle> particles_;
    engine::Xorshift128 rng_;
    bool seeded_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool finished_ = false;  // a non-looping cycle ended
    float elapsed_ = 0.0f;   // since Play, including the delay
    float cycleTime_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    int registryIndex_ = -1;
    friend class ParticleSimulation;
};

}  // namespace fw::render
