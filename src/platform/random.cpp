/*
 * Produces repeatable random numbers from four 32-bit words of state spread out from one seed.
 * Integer and float draws both advance that state through NextUInt, and the static functions
 * forward to one shared generator, so what a caller gets depends on the draws made before it.
 */
#include "platform/random.h"

namespace fw::engine {

void Xorshift128::InitState(std::uint32_t seed) {
    // Spread the seed over the four words with the Mersenne Twister's initialisation multiplier.
    x_ = seed;
    // The + 1 keeps the state from being all zero, where xorshift would stay for good: seed 0
    // gives y = 1.
    y_ = x_ * 1812433253u + 1u;
    z_ = y_ * 1812433253u + 1u;
    w_ = z_ * 1812433253u + 1u;
}

std::uint32_t Xorshift128::NextUInt() {
    std::uint32_t t = x_ ^ (x_ << 11);
    x_ = y_;
    y_ = z_;
    z_ = w_;
    w_ = w_ ^ (w_ >> 19) ^ t ^ (t >> 8);
    return w_;
}

int Xorshift128::Range(int min, int max) {
    // Equal bounds return without a draw, so the sequence does not advance.
    if (min == max) return min;
    if (max > min) {
        auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
    }
    // Reversed bounds: a value in (max, min].
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(min) - max);
    // Range(5, 2) has span 3 and gives 5, 4 or 3.
    return static_cast<int>(min - static_cast<std::int64_t>(NextUInt() % span));
}

float Xorshift128::value() {
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Xorshift128::Range(float min, float max) {
    float t = value();
    return min + (max - min) * t;
}

Xorshift128& Random::generator() {
    static Xorshift128 shared(0);
    return shared;
}
void Random::InitState(int seed) {
    generator().InitState(static_cast<std::uint32_t>(seed));
}
int Random::Range(int min, int max) {
    return generator().Range(min, max);
}
float Random::Range(float min, float max) {
    return generator().Range(min, max);
}
float Random::value() {
    return generator().value();
}

}  // namespace fw::engine
