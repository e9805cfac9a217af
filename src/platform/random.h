#pragma once
// Deterministic random numbers: an xorshift128 generator that gives the same sequence on every
// machine, and Random, the one shared generator of the game.
#include <cstdint>

namespace fw::engine {

// xorshift128: the same sequence on every machine and standard library.
class Xorshift128 {
public:
    explicit Xorshift128(std::uint32_t seed = 0) { InitState(seed); }
    void InitState(std::uint32_t seed);
    std::uint32_t NextUInt();
    // Integer in [min, max): max excluded; min when the range is empty.
    int Range(int min, int max);
    // Float in [min, max] (both ends included).
    float Range(float min, float max);
    // Float in [0, 1], both ends included.
    float value();

    struct State {
        std::uint32_t x, y, z, w;
        bool operator==(const State&) const = default;
    };
    State state() const { return {x_, y_, z_, w_}; }
    void SetState(State s) { x_ = s.x, y_ = s.y, z_ = s.z, w_ = s.w; }

private:
    std::uint32_t x_ = 0, y_ = 0, z_ = 0, w_ = 0;
};

// The one shared generator of the game.
class Random {
public:
    static void InitState(int seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float value();
    static Xorshift128& generator();
};

}  // namespace fw::engine
